/*
 * Checks a watched object's turn once per frame and hides the hint when it has gone far enough.
 */
#include "game/level/ActiveTutorial.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

float ActiveTutorial::QuaternionZ(float degrees) {
    return std::sin(glm::radians(degrees) * 0.5f);
}

void ActiveTutorial::Update() {
    const engine::GameObject* watched = tran.get();
    if (!watched) return;
    // Strictly above: 23 degrees gives about 0.199 and keeps the hint, 24 gives about 0.208 and
    // hides it.
    if (QuaternionZ(watched->transform().localRotation()) > kTurnedZ) gameObject().SetActive(false);
}

}  // namespace game
