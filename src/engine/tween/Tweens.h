#pragma once
// Static shortcuts for making tweens in the current world (World::Current().tweens()).
//
// Transform shortcuts tween the transform of a game object; the Transform is the target (so
// Tweens::Kill(transform) stops them) and the tween ends quietly when the object is destroyed.
// Positions and rotations are world values unless the name says Local; scales are local.
// Rotations turn through the numeric difference in degrees (0 to 360 is one full turn).
//
// The generic tweens serve every other value (a renderer's alpha, a rect's size or anchored
// position): give a target (any engine::Object, a Transform, or any pointer used as a key),
// a getter and a setter, or a setter and the start value.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Transform;
class TweenManager;

class Tweens {
public:
    // The current world's manager.
    static TweenManager& manager();

    // --- generic -------------------------------------------------------------------------------
    // From the getter's value (read when the tween starts) to `to`.
    static Tween Float(TweenTarget target, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);
    static Tween Vec2(TweenTarget target, std::function<glm::vec2()> getter,
                      std::function<void(glm::vec2)> setter, glm::vec2 to, float duration);
    // Four components: colours (r, g, b, a) and the like.
    static Tween Vec4(TweenTarget target, std::function<glm::vec4()> getter,
                      std::function<void(glm::vec4)> setter, glm::vec4 to, float duration);
    // From `from` to `to`, through a setter only.
    static Tween Float(TweenTarget target, std::function<void(float)> setter, float from, float to,
                       float duration);
    static Tween Vec2(TweenTarget target, std::function<void(glm::vec2)> setter, glm::vec2 from,
                      glm::vec2 to, float duration);
    static Tween Vec4(TweenTarget target, std::function<void(glm::vec4)> setter, glm::vec4 from,
                      glm::vec4 to, float duration);

    // --- transforms ------------------------------------------------------------------------------
    static Tween Move(Transform& transform, glm::vec2 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, glm::vec2 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    // Moves to `to` while hopping `jumps` times: each hop is a parabola that rises jumpPower
    // above the straight line from start to end. Linear by default; the ease shapes the
    // progress along the whole path.
    static Tween Jump(Transform& transform, glm::vec2 to, float jumpPower, int jumps,
                      float duration);
    static Tween LocalJump(Transform& transform, glm::vec2 to, float jumpPower, int jumps,
                           float duration);
    static Tween Scale(Transform& transform, glm::vec2 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);  // both axes
    static Tween ScaleX(Transform& transform, float to, float duration);
    static Tween ScaleY(Transform& transform, float to, float duration);
    static Tween Rotate(Transform& transform, float degrees, float duration);
    static Tween LocalRotate(Transform& transform, float degrees, float duration);

    // --- time lines and calls --------------------------------------------------------------------
    static engine::Sequence Sequence();
    // Calls fn after delay seconds (scaled time unless SetUnscaled()). The call is the tween's
    // OnComplete; killing the tween cancels it.
    static Tween DelayedCall(float delay, std::function<void()> fn);

    // --- by target ---------------------------------------------------------------------------
    static int Kill(const TweenTarget& target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenTarget& target);
    static int Pause(const TweenTarget& target);
    static int Play(const TweenTarget& target);
    static bool IsTweening(const TweenTarget& target);
};

}  // namespace engine
