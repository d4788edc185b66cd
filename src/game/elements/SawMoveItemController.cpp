/*
 * Sends a blade round a list of waypoints: Start places it and picks the next target, a delayed
 * call sets it moving, and Update slides it and picks a new target at each arrival.
 */
#include "game/elements/SawMoveItemController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void SawMoveItemController::Awake() {
    for (auto& p : listPosMove)
        DetachMarker(p);
}

void SawMoveItemController::Advance() {
    indexTransformMove++;
    // An empty list also ends up at index 0, which the range checks in Start and Update then
    // reject.
    if (indexTransformMove >= static_cast<int>(listPosMove.size())) indexTransformMove = 0;
}

void SawMoveItemController::Start() {
    const int n = static_cast<int>(listPosMove.size());
    if (sawTransform && indexTransformMove >= 0 && indexTransformMove < n &&
        listPosMove[indexTransformMove])
        sawTransform->transform().SetPosition(
            listPosMove[indexTransformMove]->transform().position());
    Advance();
    Invoke("StartMove", timeStartDelayMove, [this] { isMove = true; });
}

void SawMoveItemController::Update() {
    const float dt = engine::Time::deltaTime();
    if (!sawTransform) return;
    const int n = static_cast<int>(listPosMove.size());
    if (isMove && n > 0 && indexTransformMove >= 0 && indexTransformMove < n) {
        // An empty entry is never reported as reached, so the index stays on it: the blade stops
        // moving there but goes on turning.
        if (SlideTowards(sawTransform.get(), listPosMove[indexTransformMove].get(), speedMove * dt))
            Advance();
    }
    engine::Transform& t = sawTransform->transform();
    t.SetLocalRotation(t.localRotation() + speedRotate * static_cast<float>(directionRotate) * dt);
}

}  // namespace game
