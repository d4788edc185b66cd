#pragma once
// The lever: a stick on a hinge at its object's origin that a character pushes over from one
// side to the other. Its tilt is the sign of its rotation (counter-clockwise positive): leaning
// right (tilt <= 0) it holds the gate `Rope` at `pos1`, leaning left (tilt > 0) at `pos2`,
// sliding it at 1 unit a second. Without a gate it turns the mirror `guong` towards 90 degrees
// (leaning right) or 0 degrees (leaning left), easing in as it nears.
//
// The sound "GatCan" plays when a character has touched the lever (one sound armed at most every
// 0.5 s), the lever moves faster than 1.2 units a second and the gate is at least 0.5 from the
// marker it heads for: a slow push moves the gate silently. Tipping it over is noted (ElementUse
// Turned).
//
// The hinge: the body is dynamic, so pushes, gravity and hits turn it; after each step its pin
// is put back on the hinge and its motion turned into a pure turn about the pin (keeping its
// angular momentum about the pin), and its angle is held within `maxTilt` of upright.
#include <glm/vec2.hpp>
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collision2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class gatCan : public engine::Component {
public:
    static constexpr float kLoudSpeed = 1.2f;
    static constexpr float kRearmSeconds = 0.5f;

    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    bool canSound = false;
    bool canSet = true;
    engine::Ref<engine::GameObject> Rope, pos1, pos2;
    engine::Ref<engine::GameObject> guong;
    // How far from upright the stick may lean, each way (degrees).
    float maxTilt = 35.0f;

    // Whether the lever leans left (the sign of its rotation).
    bool TiltedLeft() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void GateSound(const engine::GameObject* target, float minGap);
    void HoldHinge();

    glm::vec2 hinge_{0.0f, 0.0f};
    float rearmIn_ = 0.0f;  // seconds until canSet comes back (0: not pending)
    int lastTilt_ = 0;      // 1 left, -1 right, 0 not yet read
};

}  // namespace game
