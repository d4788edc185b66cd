#pragma once
// A hint sign over an area: its `hint` (the sign) is hidden when the area is enabled, shown the
// first time a character walks in (`active` is set), hidden whenever a character walks out, and
// never shown again.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class HintOfItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> hint;
    bool active = false;

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
