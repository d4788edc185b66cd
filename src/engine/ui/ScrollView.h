#pragma once
// A viewport that shows part of a bigger content rect, moved by dragging. The content must be
// a direct child of the viewport (by default the scroll view's own object); the viewport gets a
// RectMask, so the content is clipped to it and pointers outside it do not reach the content.
// The content is kept covering the viewport (a content smaller than the viewport stays at its
// top-left). A button on the content still clicks; a drag that starts on it scrolls instead.
//
// normalizedPosition: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class ScrollView : public Component, public UiPointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: this object's rect
    bool horizontal = true;
    bool vertical = true;
    UiEvent<glm::vec2> onValueChanged;  // normalizedPosition after a move

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 n);
    // Moves the content back inside the allowed range.
    void Clamp();
    // Moves the content the least that shows all of `item` (a rect on the content), or as
    // much as fits, its top-left first.
    void ScrollIntoView(const RectTransform& item);
    // The viewport's rect in window pixels.
    UiRect viewScreenRect() const;
    bool dragging() const { return dragging_; }

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const UiPointerData& data) override;
    void OnDrag(const UiPointerData& data) override;
    void OnEndDrag(const UiPointerData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* view() const;
    // Content and viewport rects in the viewport's layout frame.
    bool Rects(UiRect& contentRect, UiRect& viewRect) const;

    bool dragging_ = false;
    int dragPointer_ = -1;
    glm::vec2 startContent_{0.0f, 0.0f};
    glm::vec2 startLocal_{0.0f, 0.0f};
};

}  // namespace engine
