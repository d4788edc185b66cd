#pragma once
// The torch. Blinking (`isAuto`): the blink step runs first `time` seconds after Start and then
// every `time` seconds; each step shows the flame (`fireParticle`) and enables its collider
// (`collider2D`, the deadly one) when `status` is set, hides and disables them otherwise, and
// then toggles `status`. With the default `status` true the flame lights after `time` and
// goes out after twice `time`. A blinking torch is built unlit. Not blinking: it lights at
// Start for good.
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Torch : public engine::Component {
public:
    bool isAuto = true;
    float time = 2.0f;
    bool status = true;
    engine::Ref<engine::GameObject> fireParticle;
    engine::Ref<engine::Collider2D> collider2D;

    bool lit() const;

protected:
    void Start() override;

private:
    void Show(bool on);
    void Blink();
};

}  // namespace game
