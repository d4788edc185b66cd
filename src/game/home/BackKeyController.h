#pragma once
// The back key of a scene (the engine button "Back": Escape on the keyboard, B on a gamepad),
// one per scene: home, every level, the arena. The start-up scene has none (its splash moves on
// by itself). In every frame in which "Back" went down it does one thing, the first that
// applies:
//   1. nothing while a scene load is on its way (SceneMgr::isLoading) or a rewarded video is
//      asked for or on screen (the facade's onRewardSuccess is waiting);
//   2. the scene's page navigation (the UIManager of `navigation`, else the first of the
//      world) shows a held page (`heldPages`, e.g. the level's revive offer, which waits for
//      the player's answer): nothing;
//   3. that page has a back button (`pageButtons`): it is pressed, as a pointer would (a
//      disabled or hidden button takes nothing); the settings' close, the pause page's resume,
//      a popup's No or close each run their own rules this way;
//   4. any other page than the default one: the default page is shown;
//   5. on the default page (or with no navigation): onDefault, the scene's own last step (the
//      home asks before quitting, a level pauses, the arena goes home); without one, nothing.
// A key held down over several frames counts once.
//
// RequestQuit asks the program to end: the window loop stops after the frame (the same way as
// closing the window), a run without a window only records the request (quitRequested()).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class UIManager;
class UIPanel;

class BackKeyController : public engine::Component {
public:
    static constexpr const char* kBackButton = "Back";
    // The home's question before quitting.
    static constexpr std::string_view kQuitPage = "QuitPage";

    struct PageButton {
        std::string page;
        engine::Ref<engine::Button> button;
    };

    engine::Ref<UIManager> navigation;
    std::vector<PageButton> pageButtons;
    std::vector<std::string> heldPages;
    std::function<void()> onDefault;

    // What one press of the key does (the steps above); Update calls it on the key.
    void Back();

    static void RequestQuit();
    static bool quitRequested();

protected:
    void Update() override;

private:
    UIManager* Navigation();
};

// The home's quit question: the page "QuitPage" (a popup over the default page with "Quit the
// game?", "Yes" and "No") added to `ui` under `root`, the canvas of `ui`. `back` opens it on
// the default page and closes it through No; Yes calls RequestQuit. Call it once the default
// page is in `ui.pages`.
void AddQuitQuestion(engine::Transform& root, UIManager& ui, BackKeyController& back);

// Appends to ui.pages a popup page `name` that shows `panel` over the default page, whose
// panels it leaves as they are.
void AddPopupPage(UIManager& ui, std::string name, UIPanel& panel);

}  // namespace game
