#pragma once
// A snowball of the snow thrower (game::nemTuyet). Held, it is inert: its behaviour and its
// circle collider are off from its start. Thrown, it flies along x at `index` units a second
// (negative: to the left), passes through "Ground" and is destroyed by the first other
// collider it meets. A ball that meets nothing breaks once it has left the level: past the
// level camera's bounds (a bounded FollowCamera in the scene) or, without one, kMaxFlight
// units from where it was thrown. Its object carries the tag "box" and a weightless body, so a
// pressure button counts it while it touches.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
class FollowCamera;
}  // namespace engine

namespace game {

class snowBall : public engine::Component {
public:
    static constexpr float kMaxFlight = 200.0f;
    float index = 4.0f;
    static inline engine::Ref<snowBall> SB;  // the last snowball made

    // Sets the snowball flying (its behaviour and collider on).
    void Throw();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Gone() const;

    bool thrown_ = false;
    float thrownX_ = 0.0f;
    engine::Ref<engine::FollowCamera> bounds_;
};

}  // namespace game
