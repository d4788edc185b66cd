#pragma once
// An on-screen stick: a pointer pressing it and dragging moves the knob up to movementRange
// layout units from the centre of the joystick's rect; the knob's offset divided by the range
// (so -1..1 on each axis, inside the unit circle) is contributed to axisName ("Horizontal")
// and, when set, verticalAxisName. Released, it springs back to the centre.
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class OnScreenJoystick : public OnScreenControl {
public:
    std::string axisName = "Horizontal";
    std::string verticalAxisName;
    float movementRange = 80.0f;
    Ref<RectTransform> knob;

    glm::vec2 stick() const { return stick_; }
    bool held() const { return heldBy_ >= 0; }

    void Contribute(OnScreenHeld& held) const override;
    void Release() override;

    bool HandlesDrag() const override { return true; }
    bool DragStartsAtOnce() const override { return true; }
    void OnPointerDown(const UiPointerData& data) override;
    void OnPointerUp(const UiPointerData& data) override;
    void OnDrag(const UiPointerData& data) override;

private:
    void MoveTo(glm::vec2 screenPoint);

    int heldBy_ = -1;
    glm::vec2 stick_{0.0f, 0.0f};
};

}  // namespace engine
