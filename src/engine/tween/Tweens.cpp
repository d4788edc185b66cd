/*
 * Builds tweens for the current world. The factories for single tweens choose a driver, hand it to
 * the manager with a target and return the handle: plain values go through MakeTo or MakeFromTo,
 * hops through JumpDriver. The transform shortcuts keep a bare Transform pointer in their lambdas
 * or driver, so the same Transform must also be the target: TweenState checks that target before
 * it calls the driver, and so the pointer is not used after the game object is destroyed.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The hop: a path from start to end plus parabolas of height power, one per jump.
class JumpDriver : public TweenDriver {
public:
    // Fewer than one jump becomes one; with zero, hops would stay 0 and the object would slide
    // without rising.
    JumpDriver(Transform& t, bool local, glm::vec2 to, float power, int jumps)
        : transform_(&t), local_(local), to_(to), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

    void Capture(bool relative) override {
        from_ = local_ ? transform_->localPosition() : transform_->position();
        // Until now to_ was an offset: from (1, 2) with to_ (3, 0) the end becomes (4, 2). This
        // must happen once only, which TweenState's captured flag ensures.
        if (relative) to_ = from_ + to_;
    }
    void Apply(float eased) override {
        // At 1 the end is taken as given, since the interpolation could miss it by a rounding
        // error.
        glm::vec2 p = eased == 1.0f ? to_ : from_ + (to_ - from_) * eased;
        // With 2 jumps and power 3, eased 0.25 gives hops 0.5 and a lift of 4 * 0.5 * 0.5 * 3 = 3,
        // the first peak; eased 0.5 gives f = 0, a landing. The floor keeps f from going negative
        // when an ease dips below 0.
        double hops = static_cast<double>(eased) * jumps_;
        double f = hops - std::floor(hops);  // 0 at every landing, 0.5 at every peak
        p.y += static_cast<float>(4.0 * f * (1.0 - f) * power_);
        if (local_)
            transform_->SetLocalPosition(p);
        else
            transform_->SetPosition(p);
    }

private:
    Transform* transform_;
    bool local_;
    glm::vec2 from_{0.0f};
    glm::vec2 to_;
    float power_;
    int jumps_;
};

// Passes the getter on to the driver instead of calling it here, so that the start value is not
// fixed when the tween is made.
template <class T>
Tween MakeTo(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T to,
             float duration) {
    return Tweens::manager().Add(
        std::move(target),
        std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), to), duration);
}

template <class T>
Tween MakeFromTo(TweenTarget target, std::function<void(T)> setter, T from, T to, float duration) {
    return Tweens::manager().Add(
        std::move(target), std::make_unique<ValueDriver<T>>(std::move(setter), from, to), duration);
}

}  // namespace

// Looked up on each call, so new tweens follow a change of world, and the by-target calls reach
// only the current world's tweens.
TweenManager& Tweens::manager() {
    return World::Current().tweens();
}

// What the getter and setter capture must outlive the tween. A plain pointer key carries no life
// token, so such a tween must be killed by hand if its data goes away first.
Tween Tweens::Float(TweenTarget target, std::function<float()> getter,
                    std::function<void(float)> setter, float to, float duration) {
    return MakeTo<float>(std::move(target), std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Vec2(TweenTarget target, std::function<glm::vec2()> getter,
                   std::function<void(glm::vec2)> setter, glm::vec2 to, float duration) {
    return MakeTo<glm::vec2>(std::move(target), std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Vec4(TweenTarget target, std::function<glm::vec4()> getter,
                   std::function<void(glm::vec4)> setter, glm::vec4 to, float duration) {
    return MakeTo<glm::vec4>(std::move(target), std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Float(TweenTarget target, std::function<void(float)> setter, float from, float to,
                    float duration) {
    return MakeFromTo<float>(std::move(target), std::move(setter), from, to, duration);
}

Tween Tweens::Vec2(TweenTarget target, std::function<void(glm::vec2)> setter, glm::vec2 from,
                   glm::vec2 to, float duration) {
    return MakeFromTo<glm::vec2>(std::move(target), std::move(setter), from, to, duration);
}

Tween Tweens::Vec4(TweenTarget target, std::function<void(glm::vec4)> setter, glm::vec4 from,
                   glm::vec4 to, float duration) {
    return MakeFromTo<glm::vec4>(std::move(target), std::move(setter), from, to, duration);
}

// Writes both axes on each step. If a MoveX or MoveY runs on the same transform, the one later in
// the manager's list wins, as it is stepped last.
Tween Tweens::Move(Transform& t, glm::vec2 to, float duration) {
    Transform* p = &t;
    return Vec2(
        t, [p] { return p->position(); }, [p](glm::vec2 v) { p->SetPosition(v); }, to, duration);
}

Tween Tweens::MoveX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->position().x; },
        [p](float x) {
            // y is read at each step, not kept from the start, so MoveY or other code can drive it
            // meanwhile.
            p->SetPosition({x, p->position().y});
        },
        to, duration);
}

Tween Tweens::MoveY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->position().y; },
        [p](float y) {
            // x is read live for the same reason; MoveX and MoveY can run together with different
            // durations and eases.
            p->SetPosition({p->position().x, y});
        },
        to, duration);
}

// The path is relative to the parent, so the object still follows a moving parent, where Move
// holds it to a world path.
Tween Tweens::LocalMove(Transform& t, glm::vec2 to, float duration) {
    Transform* p = &t;
    return Vec2(
        t, [p] { return p->localPosition(); }, [p](glm::vec2 v) { p->SetLocalPosition(v); }, to,
        duration);
}

Tween Tweens::LocalMoveX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->localPosition().x; },
        [p](float x) {
            // Only the x along the parent's axes is tweened; local y keeps its live value.
            p->SetLocalPosition({x, p->localPosition().y});
        },
        to, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->localPosition().y; },
        [p](float y) {
            p->SetLocalPosition({p->localPosition().x, y});
        },
        to, duration);
}

// Linear replaces the default OutQuad so that the hops take equal time: 4 jumps over 2 seconds
// land every 0.5 seconds.
Tween Tweens::Jump(Transform& t, glm::vec2 to, float jumpPower, int jumps, float duration) {
    return manager()
        .Add(t, std::make_unique<JumpDriver>(t, false, to, jumpPower, jumps), duration)
        .SetEase(Ease::Linear);
}

// Start, end and lift are all in the parent's space, so a rotated parent tilts the hops.
Tween Tweens::LocalJump(Transform& t, glm::vec2 to, float jumpPower, int jumps, float duration) {
    return manager()
        .Add(t, std::make_unique<JumpDriver>(t, true, to, jumpPower, jumps), duration)
        .SetEase(Ease::Linear);
}

Tween Tweens::Scale(Transform& t, glm::vec2 to, float duration) {
    Transform* p = &t;
    return Vec2(
        t, [p] { return p->localScale(); }, [p](glm::vec2 v) { p->SetLocalScale(v); }, to,
        duration);
}

// The axes share an end but keep their own starts: from (1, 2) to 3, the eased midpoint is (2,
// 2.5).
Tween Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec2(to, to), duration);
}

Tween Tweens::ScaleX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->localScale().x; },
        [p](float x) {
            // y is read live, so ScaleY can run at the same time.
            p->SetLocalScale({x, p->localScale().y});
        },
        to, duration);
}

Tween Tweens::ScaleY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->localScale().y; },
        [p](float y) {
            p->SetLocalScale({p->localScale().x, y});
        },
        to, duration);
}

// If rotation() reads 350, a target of 10 turns back through 340 degrees; pass 370 to go the short
// way.
Tween Tweens::Rotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->rotation(); }, [p](float d) { p->SetRotation(d); }, degrees, duration);
}

Tween Tweens::LocalRotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Float(
        t, [p] { return p->localRotation(); }, [p](float d) { p->SetLocalRotation(d); }, degrees,
        duration);
}

// Qualified because inside the class the plain name Sequence means this function.
engine::Sequence Tweens::Sequence() {
    return manager().AddSequence();
}

// The wait is the tween's duration, not its delay, and the driver has no value to apply. With no
// target, only the handle or KillAll can cancel it, so whatever fn captures must live until then.
// A zero or negative delay fires on the first step.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
    return manager()
        .Add(TweenTarget{}, std::make_unique<NullDriver>(), delay)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(fn));
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
    return manager().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return manager().KillAll(complete);
}
int Tweens::Complete(const TweenTarget& target) {
    return manager().Complete(target);
}
int Tweens::Pause(const TweenTarget& target) {
    return manager().Pause(target);
}
int Tweens::Play(const TweenTarget& target) {
    return manager().Play(target);
}
bool Tweens::IsTweening(const TweenTarget& target) {
    return manager().IsTweening(target);
}

}  // namespace engine
