#pragma once
// A hint taken away by touching the button it points at: when a pointer goes down on this
// object (it needs a raycast graphic), tutObject is hidden. Presses are not taken from a
// button on the same object that comes before it (the UI gives a press to the first handler).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonTutorials : public engine::Component, public engine::UiPointerHandler {
public:
    engine::Ref<engine::GameObject> tutObject;

    void OnPointerDown(const engine::UiPointerData& data) override;
};

}  // namespace game
