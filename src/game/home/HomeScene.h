#pragma once
// The home scene (build index 1), built in code.
//
// A camera over a temple backdrop with the confetti ("Confetti": two emitters that burst from
// the lower corners), and the canvas "HomeCanvas" carrying the page navigation
// (game::UIManager) with the pages "HomePage" (default: panel "HomePanel") and "SettingPage"
// (panel "SettingPanel" over the home panel), the quit question "QuitPage" and the pages still
// to come (game/home/PlaceholderPages.h), under the back key (game::BackKeyController). The
// popups of the entry decision open by their own page names (MainMenuManager::kNewSkinPage, ...).
//
// Objects the input scripts click, by name: "PlayButton", "TapToPlayButton",
// "SelectLevelButton", "ArenaButton", "CoinAdsButton", "HeartAdsButton", "MagnetAdsButton",
// "SkipLevelButton", "DoubleRewardButton", "SettingsButton", "SettingsCloseButton" and the
// toggles "MusicToggle", "SoundToggle", "VibrationToggle". Texts: "LevelText", "PlayButtonText",
// "CoinText", "HeartText", "MagnetTimeText", "CoinAdsText", "DoubleRewardText"; banners
// "CompletedBanner" and "FailedBanner"; the toast "ToastPanel". The manager is on the object
// "MainMenuManager".
//
// A profile that cannot be saved is said once for that profile on the first home screen, by the
// toast kCannotSaveToast.
//
// Every text comes through the language table (engine::Translator); the look and the widgets
// come from the game's UI kit (game/ui/Widgets.h).
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kCannotSaveToast = "Progress cannot be saved";

void BuildHomeScene(engine::World& world);

}  // namespace game
