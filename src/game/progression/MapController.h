#pragma once
// The level map of the home scene (page "MapPage"): the three worlds side by side, Forest
// (levels 1-30), Frozen (31-50) and Desert (51-70), each a section of the map's content with its
// level buttons on a winding path; a marker with the worn heroes' picture stands over the
// active button.
//
// The map reads the map screens' own unlock count (GameConfig::GetlevelUnlock(), "LevelUnlock":
// the highest level finished) through topPassedLevel and each level's stars through
// GameConfig::GetStarLevel(GetSceneIndex(level)). Button k (level L = k + 1) is active when L is
// currentLevel or topPassedLevel + 1, passed when topPassedLevel >= L. A passed button shows its
// stars (middle for 1 or more, left for 2 or more, right for 3); an active or passed button is
// interactable, any other shows its lock and takes no taps. A tap on level L: the sound "Click",
// currentLevel = L, CurrentScene = GetSceneIndex(L), CurrentLevel = CurrentLevelID = L, and the
// ready page ("ReadyPage") opens.
//
// 0.1 s after it starts (scrollToActiveButton) the map scrolls to its active button
// (ScrollPosition).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

// The scene name of a level on the map and list screens, the key of its stars: 1-30
// "Forest<L>", 31-50 "Frozen<L - 30>", 51-70 "Desert<L - 50>", above 70 "Home".
std::string GetSceneIndex(int level);

// Which stars a level button shows for its stored star count.
struct ShownStars {
    bool left = false, middle = false, right = false;
    bool operator==(const ShownStars&) const = default;
};
ShownStars StarsShown(int stars, bool passed);

// One level button of the map.
class MapLevelButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> LeftStar, MiddleStar, RightStar, Lock;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> numberText;
    bool Interactable = false;
    int level = 0;
    bool tapBound = false;  // the map's tap handler is on the button

    // The button of `level` in the given state (the rules above).
    void SetState(int level, bool active, bool passed, int stars);
    // Interactable only when `on` and the Interactable flag is set.
    void SetControlActivity(bool on);
};

// One world of the map: its buttons in path order.
struct MapSection {
    std::string name;
    std::vector<engine::Ref<MapLevelButton>> buttons;
};

class MapController : public Singleton<MapController> {
public:
    static constexpr std::string_view kMapPage = "MapPage";
    static constexpr std::string_view kReadyPage = "ReadyPage";
    static constexpr float kScrollDelay = 0.1f;

    static inline int currentLevel = 1;
    static inline int topPassedLevel = 30;

    std::vector<MapSection> sections;  // the map's builder: its sections, in order
    bool vertical = false;             // the map's orientation
    engine::Ref<engine::ScrollView> sRect;
    engine::Ref<engine::RectTransform> content;
    bool scrollToActiveButton = true;

    std::vector<engine::Ref<MapLevelButton>> mapLevelButtons;
    engine::Ref<MapLevelButton> activeButton;

    // The normalized scroll position that brings a button at `p` (along the map's axis, from
    // the content's start) into view, with `s` sections over a content `w` long:
    // clamp01((p + b / (-2 s)) / b), b = (s - 1) w / s. 0 with fewer than two sections.
    static float ScrollPosition(float p, int s, float w);

    // Collects the buttons and sets their state from the profile (done when the map starts and
    // each time the map page is shown again).
    void Refresh();
    void OnLevelClicked(int level);
    void SetControlActivity(bool on);
    // Scrolls to the active button now.
    void ScrollToActive();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine ScrollLater();
    bool started_ = false;
};

}  // namespace game
