/*
 * Runs a blade to and fro between two markers; the signed `move` and `rotate` carry its heading
 * from one physics step to the next and change only at the ends.
 */
#include "game/elements/Saw.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void Saw::Awake() {
    // Heading up the track, rolling that way (clockwise for a positive move).
    move = speedMove;
    rotate = -speedRotate;
    DetachMarker(pos1);
    DetachMarker(pos2);
}

void Saw::FixedUpdate() {
    if (!saw || !pos1 || !pos2) return;
    engine::Transform& blade = saw->transform();
    const int axis = moveY ? 1 : 0;
    const float a = pos1->transform().position()[axis];
    const float b = pos2->transform().position()[axis];
    const float at = blade.position()[axis];
    // Between the ends neither test holds and the heading stays. With ends at 2 and 6, a blade at
    // 6.02 gets move = -3 and rotate = 360 from the default speeds.
    if (at <= std::min(a, b)) {
        move = speedMove;
        rotate = -speedRotate;
    }
    if (at >= std::max(a, b)) {
        move = -speedMove;
        rotate = speedRotate;
    }
    const float dt = engine::Time::fixedDeltaTime();
    glm::vec2 step{0.0f, 0.0f};
    step[axis] = dt * static_cast<float>(move);
    blade.Translate(step);
    blade.SetLocalRotation(blade.localRotation() + dt * static_cast<float>(rotate));
}

}  // namespace game
