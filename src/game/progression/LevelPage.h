#pragma once
// The list screen's levels, ten to a page.
//
// LevelPage: when shown, levelUnlock = "LevelUnlock" (GameConfig::GetlevelUnlock()) and the
// page shown is OpenIndex(max, levelUnlock), the page of the next level to play. Showing page i
// hides every page and bullet but page i and bullet i, shows the next button unless i is the
// last page and the previous button unless it is the first. Next and previous play "Click" and
// move one page.
//
// selectLevel (one entry), with u = "LevelUnlock": its lock shows when u + 1 < level, its star
// panel when level < u + 1 (a finished level), star k (1-3) for a stored star count of at least
// k. A tap plays "Click"; only an open level (level <= u + 1) opens the ready page
// (game::OpenReadyPage); a locked entry is not interactable and ignores taps.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class LevelPage : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> levelPages, bullets;
    engine::Ref<engine::Button> buttonN, buttonP;
    int index = 0;
    int max = 0;
    int levelUnlock = 0;

    // min(max, unlock / 10), never below 0.
    static int OpenIndex(int max, int unlock);

    void ShowPage(int page);
    void Next();
    void Previous();

protected:
    void OnEnable() override;
};

class selectLevel : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockObj, starObj, star1, star2, star3;
    engine::Ref<engine::Text> lvText;
    int level = 0;

    void Init(int levelIndex);
    // Lock, stars and interactability from the profile.
    void Refresh();
    void Click();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int listener_ = 0;
};

}  // namespace game
