/*
 * Lists a link in `asked` before judging it, so a refused link appears there but not in `opened`.
 */
#include "engine/services/RecordingLinkOpener.h"

#include "engine/base/Log.h"
#include "engine/services/XdgLinkOpener.h"

namespace engine {

bool RecordingLinkOpener::Open(std::string_view url) {
    asked.emplace_back(url);
    if (!acceptAll) {
        // An empty refusal text means the link is acceptable.
        if (std::string why = XdgLinkOpener::Refusal(url); !why.empty()) {
            Log::Warning(why);
            return false;
        }
    }
    opened.emplace_back(url);
    return true;
}

}  // namespace engine
