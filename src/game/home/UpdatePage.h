#pragma once
// The update prompt of the home screen, the page "UpdatePage": when the home starts and the
// remote app record names a newer version than this build (checkVersionGame::kBuildVersion),
// the page comes up over the home page (game::checkVersionGame). Its card "UpdatePopup" has the
// title "New version", the line "A new version is available" ("UpdateText"), the record's note
// on the new version ("UpdateNote"; a plain line when it has none), "Update" ("UpdateButton": opens
// the game's store page through the link opener) and "Later" ("LaterButton": back to the home
// page).
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class UIManager;
class UIPanel;

inline constexpr std::string_view kUpdatePage = "UpdatePage";

// Builds the page and the version check under `root`, added to ui's pages; the page leaves
// homePanel shown behind it.
void BuildUpdatePage(engine::Transform& root, UIManager& ui, UIPanel& homePanel);

}  // namespace game
