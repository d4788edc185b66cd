#pragma once
// A snowball of the snow thrower (game::nemTuyet). Held, it is inert: its behaviour and its
// circle collider are off from its start. Thrown, it flies along x at `index` units a second
// (negative: to the left), passes through "Ground" and is destroyed by the first other
// collider it meets. Its object carries the tag "box" and a weightless body, so a pressure
// button counts it while it touches.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
}

namespace game {

class snowBall : public engine::Component {
public:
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
    bool thrown_ = false;
};

}  // namespace game
