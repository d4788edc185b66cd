/*
 * Numbers the level buttons of the map's sections, sets their stars, locks and tap state from
 * stored progress, and scrolls the active one into view. Start checks that there are sections and
 * content and then calls Refresh, which OnEnable repeats on later visits. Refresh also starts the
 * delayed scroll. A tap goes through OnLevelClicked to OpenReadyPage.
 */
#include "game/progression/MapController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/progression/MapScreens.h"

namespace game {

std::string GetSceneIndex(int level) {
    if (level <= 30) return "Forest" + std::to_string(level);
    if (level <= 50) return "Frozen" + std::to_string(level - 30);
    if (level <= 70) return "Desert" + std::to_string(level - 50);
    return "Home";
}

ShownStars StarsShown(int stars, bool passed) {
    if (!passed) return {};
    return {stars > 1, stars > 0, stars > 2};
}

// --- a level button ------------------------------------------------------------------------

namespace {
// A null object is skipped, so a button may be built without some of its stars or its lock.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MapLevelButton::SetState(int lv, bool active, bool passed, int stars) {
    level = lv;
    if (numberText) numberText->text = std::to_string(lv);
    const ShownStars shown = StarsShown(stars, passed);
    Show(LeftStar, shown.left);
    Show(MiddleStar, shown.middle);
    Show(RightStar, shown.right);
    Interactable = active || passed;
    if (button) button->interactable = Interactable;
    Show(Lock, !Interactable);
}

// Leaves the Interactable flag as it is, so switching control off and on again brings back taps on
// open levels without unlocking the others.
void MapLevelButton::SetControlActivity(bool on) {
    if (button) button->interactable = on && Interactable;
}

// --- the map ---------------------------------------------------------------------------------

float MapController::ScrollPosition(float p, int s, float w) {
    // Also keeps b above zero for the division. With three sections over 5760, b is 3840 and the
    // offset -640: a button at 2880 gives 2240 / 3840 = 0.58, up to 640 gives 0, and from 4480 on
    // gives 1.
    if (s < 2 || w <= 0.0f) return 0.0f;
    const float b = static_cast<float>(s - 1) * w / static_cast<float>(s);
    return std::clamp((p + b / (-2.0f * static_cast<float>(s))) / b, 0.0f, 1.0f);
}

void MapController::Start() {
    engine::Log::Info("Map controller started");
    started_ = true;
    if (sections.empty()) {
        engine::Log::Error("No Maps. Add Biomes to MapMaker.");
        return;
    }
    if (!content) {
        engine::Log::Error("No RectTransform component. Use RectTransform for MapMaker.");
        return;
    }
    Refresh();
}

// Does nothing until Start has run, so the first showing does not refresh twice.
void MapController::OnEnable() {
    // Each visit of the map shows what was won since the last one.
    if (!started_ || sections.empty() || !content) return;
    Refresh();
}

void MapController::Refresh() {
    mapLevelButtons.clear();
    activeButton = {};
    // Buttons keep their path order inside a section; a vertical map only reverses the order of
    // the sections. A button's place in this list decides its level number.
    auto collect = [this](const MapSection& section) {
        for (const auto& b : section.buttons)
            if (b) mapLevelButtons.push_back(b);
    };
    if (vertical)
        std::for_each(sections.rbegin(), sections.rend(), collect);
    else
        std::for_each(sections.begin(), sections.end(), collect);
    const int count = static_cast<int>(mapLevelButtons.size());
    // Keeps topPassedLevel + 1 within the number of buttons; without buttons it becomes 0.
    topPassedLevel = std::clamp(topPassedLevel, 0, std::max(0, count - 1));

    for (int k = 0; k < count; k++) {
        MapLevelButton& b = *mapLevelButtons[static_cast<std::size_t>(k)];
        const int level = k + 1;
        const bool active = level == currentLevel || level == topPassedLevel + 1;
        const bool passed = topPassedLevel >= level;
        b.SetState(level, active, passed, GameConfig::GetStarLevel(GetSceneIndex(level)));
        // Two levels can be active, and the later one wins: with currentLevel 5 and topPassedLevel
        // 10, buttons 5 and 11 are active and activeButton is 11.
        if (active) activeButton = mapLevelButtons[static_cast<std::size_t>(k)];
        // Refresh runs on every visit, so without tapBound one tap would open the ready page
        // several times.
        if (b.button && !b.tapBound) {
            b.tapBound = true;
            b.button->onClick.AddListener([self = engine::Ref<MapController>(this), level] {
                if (self) self->OnLevelClicked(level);
            });
        }
    }
    if (scrollToActiveButton) StartRoutine(ScrollLater());
}

engine::Routine MapController::ScrollLater() {
    co_await engine::Wait::RealSeconds(kScrollDelay);
    ScrollToActive();
}

void MapController::ScrollToActive() {
    if (!sRect) {
        engine::Log::Info("no scrolling rect");
        return;
    }
    if (!activeButton || !content) return;
    const auto* rect = activeButton->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The button's place inside the content, from the content's start along the map's axis.
    const engine::UiRect c = content->canvasRect(), r = rect->canvasRect();
    const glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const int s = static_cast<int>(sections.size());
    if (vertical)
        sRect->SetNormalizedPosition({0.0f, ScrollPosition(centre.y - c.y, s, c.h)});
    else
        sRect->SetNormalizedPosition(
            {ScrollPosition(centre.x - c.x, s, c.w), sRect->normalizedPosition().y});
}

void MapController::OnLevelClicked(int level) {
    PlayClick();
    currentLevel = level;
    engine::Log::Info("load scene : " + std::to_string(level));
    OpenReadyPage(level);
}

void MapController::SetControlActivity(bool on) {
    for (const auto& b : mapLevelButtons)
        if (b) b->SetControlActivity(on);
}

}  // namespace game
