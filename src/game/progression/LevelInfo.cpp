#include "game/progression/LevelInfo.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/home/UIManager.h"
#include "game/progression/MapScreens.h"

namespace game {

void LevelInfo::OnEnable() {
    showing = true;
    if (lives) lives->RefreshTexts();
}

void LevelInfo::OnDisable() {
    showing = false;
    // Closed while the home goes on: the level chosen was not played. Torn down with the home
    // (the level it started is loading, or has loaded): the chosen level is the one played.
    if (SceneMgr::isLoading || destroyPending() || gameObject().destroyPending()) return;
    if (engine::Prefs::Bound()) GameConfig::SetCurrentLevel(levelBefore);
}

void starControl::Start() {
    for (const auto& star : starObj)
        if (star) star->SetActive(false);
}

void starControl::Choose(int star) {
    for (int i = 0; i < static_cast<int>(starObj.size()); i++)
        if (const auto& s = starObj[static_cast<std::size_t>(i)]) s->SetActive(i <= star);
    if (hand) hand->SetActive(false);
    if (UIManager* nav = Navigation()) nav->ShowPreviousPage();
}

glm::vec2 RotateImg::TurnedScale(glm::vec3 axis, float degrees) {
    const float length = glm::length(axis);
    if (length <= 0.0f) return {1.0f, 1.0f};
    const glm::vec3 n = axis / length;
    const float c = std::cos(glm::radians(degrees));
    // A turn about the up axis narrows the image's width by cos, about the right axis its
    // height; a mixed axis does some of each.
    return {1.0f + (c - 1.0f) * std::abs(n.y), 1.0f + (c - 1.0f) * std::abs(n.x)};
}

void RotateImg::Update() {
    angle_ = std::fmod(angle_ + speed * engine::Time::deltaTime(), 360.0f);
    engine::RectTransform* rect =
        img ? img.get() : gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 s = TurnedScale(axis, angle_);
    rect->gameObject().transform().SetLocalScale(s);
}

}  // namespace game
