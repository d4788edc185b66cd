/*
 * Turns a pointer position, a navigation step or a value from code into value_ and mirrors it in
 * the anchors of the fill and handle rects. Changes pass through Apply, which validates, stores
 * and updates the visuals before it notifies, so a listener finds the slider already in its new
 * state. Selectable records the press, and a drag counts only for the pointer it recorded.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    value_ = Validate(value_);
    UpdateVisuals();
}

float Slider::Validate(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN fails the comparisons in std::clamp and would pass through it unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Apply(float v, bool notify) {
    v = Validate(v);
    // Compared after validation, so dragging on past the end of the range does not notify again.
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending one works: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

float Slider::ValueAtScreenPoint(glm::vec2 p) const {
    const RectTransform* rt = area ? area.get() : gameObject().GetComponent<RectTransform>();
    if (!rt) return value_;
    UiRect r = rt->rect();
    glm::vec2 local = rt->ScreenToLocal(p);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? (r.w > 0 ? (local.x - r.x) / r.w : 0.0f)
                         : (r.h > 0 ? (local.y - r.y) / r.h : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    // t grows rightwards and upwards, since the local frame has y up. A point 30 % from the left
    // is therefore 0.7 for RightToLeft.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    return Validate(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const UiPointerData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnDrag(const UiPointerData& data) {
    if (IsInteractable() && pressedBy() == data.pointerId)
        SetValue(ValueAtScreenPoint(data.position));
}

bool Slider::OnNavigate(glm::vec2 d) {
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float along = horizontal ? d.x : -d.y;  // right or up
    if (along == 0.0f) return false;        // across it: the focus moves on
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    // Steps down when the move goes against the slider's direction: left on LeftToRight, or right
    // on RightToLeft.
    if ((along > 0.0f) == reversed) step = -step;
    if (IsInteractable()) SetValue(value_ + step);
    // Also true when the value could not change, so the focus stays on a slider that is at its
    // end.
    return true;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = {0.0f, 0.0f};
        f->anchorMax = {1.0f, 1.0f};
        if (reversed)
            f->anchorMin[axis] = 1.0f - n;
        else
            f->anchorMax[axis] = n;
        // With no extra size the fill is exactly the span between its anchors.
        f->sizeDelta = {0.0f, 0.0f};
        f->anchoredPosition = {0.0f, 0.0f};
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1.0f - n : n;
        h->anchorMin = {0.0f, 0.0f};
        h->anchorMax = {1.0f, 1.0f};
        // The anchors coincide along the axis, so the handle's length there is its own sizeDelta,
        // which is left untouched.
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
        h->anchoredPosition = {0.0f, 0.0f};
    }
}

}  // namespace engine
