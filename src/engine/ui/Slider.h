#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider's rect
// (or along `area` when set). With wholeNumbers the value is rounded to an integer. The fill
// rect's anchors stretch from the start to the value and the handle's anchors sit at the
// value, so they follow it without further code. onValueChanged(value) fires on every change.
// Focused, the keyboard's or pad's moves along it step the value (see OnNavigate).
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Ref<RectTransform> area;  // the rect a pointer moves along (default: the slider's own)
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded); notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // The value a pointer at this window pixel picks.
    float ValueAtScreenPoint(glm::vec2 screenPoint) const;

    bool HandlesDrag() const override { return true; }
    bool DragStartsAtOnce() const override { return true; }
    void OnPointerDown(const UiPointerData& data) override;
    void OnDrag(const UiPointerData& data) override;
    // A move along the slider steps its value by a tenth of the range (1 with wholeNumbers).
    bool OnNavigate(glm::vec2 direction) override;

protected:
    void Awake() override;

private:
    float Validate(float v) const;
    void Apply(float v, bool notify);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace engine
