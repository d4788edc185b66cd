/*
 * Compares the game's version with the one in the API's app record and leads the player to the
 * store. Start brings up an update page or prompt when the record is newer. updateVerSion builds
 * the store address from the same record and opens it, with a toast when that fails.
 */
#include "game/localisation/checkVersionGame.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/services/LinkOpener.h"
#include "game/core/API.h"
#include "game/core/ApiInfor.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/localisation/Languagemanager.h"

namespace game {
namespace {

bool IsWebLink(std::string_view link) {
    auto starts = [&](std::string_view scheme) {
        if (link.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); i++)
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// The package id as a query value: unreserved characters kept, everything else %XX.
std::string Escape(std::string_view text) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up give two hex digits: a space becomes %20 and a
    // UTF-8 "é" becomes %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

// The address built from prefix and package id wins over the record's own link, which is used only
// if it is http or https. An empty result means there is no page to open.
std::string checkVersionGame::StorePage(const ApiInfor& info, std::string_view prefix) {
    if (!info.BundleId.empty() && !prefix.empty())
        return std::string(prefix) + Escape(info.BundleId);
    if (IsWebLink(info.StoreLink)) return info.StoreLink;
    return {};
}

void checkVersionGame::Start() {
    const int remote = API::Instance().ApiInfor_.versionCode;
    // An equal or higher local version shows nothing. With 5 here and 7 in the record, updatePage
    // is tried first and popUpdate only if no page is named.
    if (version < remote) {
        if (!updatePage.empty())
            UIManager::Instance().ShowPage(updatePage);
        else if (engine::GameObject* prompt = popUpdate.get())
            prompt->SetActive(true);
        else
            engine::Log::Warningf(
                "checkVersionGame: version {} is older than {}, but there is no update prompt",
                version, remote);
    }
}

bool checkVersionGame::updateVerSion() {
    std::string page = StorePage(API::Instance().ApiInfor_, storePagePrefix);
    if (page.empty()) engine::Log::Warning("checkVersionGame: the app record names no store page");
    // The empty test comes first, so OpenLink is not called without an address. True means that
    // OpenLink reported success.
    if (!page.empty() && engine::LinkOpener::OpenLink(page)) return true;
    // The player pressed Update: say why no store opens rather than do nothing.
    if (ToastMgr::HasLiveInstance())
        ToastMgr::Instance().Show(Languagemanager::Text(Languagemanager::Key::StoreUnavailable));
    return false;
}

}  // namespace game
