/*
 * Moves a gate between two markers according to a flag set from outside, and colours the lamp to
 * match.
 */
#include "game/elements/RopeMove.h"

#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void RopeMove::Start() {
    if (Rope) {
        DetachMarker(pos1);
        DetachMarker(pos2);
    }
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::ShapeRenderer>();
}

void RopeMove::Update() {
    if (!Rope) return;
    // Scaled by frame time, so the speed holds at any frame rate: a 0.02 second frame moves the
    // gate at most 0.02 units.
    const float step = kGateSpeed * engine::Time::deltaTime();
    if (spriteRenderer) spriteRenderer->SetColor(move ? lightActive : lighDeactive);
    SlideTowards(Rope.get(), move ? pos2.get() : pos1.get(), step);
}

}  // namespace game
