/*
 * Binds one link opener for the process and forwards links to it; OpenLink checks for a null
 * binding before the call, and its warning leaves the URL out.
 */
#include "engine/services/LinkOpener.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
LinkOpener* gLinkOpener = nullptr;
}

LinkOpener* LinkOpener::Use(LinkOpener* service) {
    LinkOpener* before = gLinkOpener;
    gLinkOpener = service;
    return before;
}

LinkOpener* LinkOpener::Bound() {
    return gLinkOpener;
}

bool LinkOpener::OpenLink(std::string_view url) {
    if (!gLinkOpener) {
        Log::Warning("No link opener is set up; the link was not opened");
        return false;
    }
    return gLinkOpener->Open(url);
}

}  // namespace engine
