#pragma once
// The pointer calls a widget component receives (mixed into a Component).
//
// A pointer that goes down over the UI hits the topmost raycast target under it (see
// UiSystem.h); from there the UI looks up the hierarchy, the hit object first, for the first
// active and enabled handler that takes presses (the press target) and, separately, for the
// first that takes drags (the drag target). Then:
//   OnPointerDown    at once, on the press target;
//   OnBeginDrag      on the drag target, once the pointer has moved kDragThreshold pixels
//                    from where it went down (at once when DragStartsAtOnce()); when the drag
//                    target is not the press target, the press target gets OnPointerUp then
//                    and no click;
//   OnDrag           on every later move while dragging;
//   OnPointerUp      on the press target when the pointer is released (wherever it is);
//   OnPointerClick   after OnPointerUp, when the release is over the same press target and no
//                    other drag took the pointer;
//   OnEndDrag        on the drag target at release.
// A cancelled pointer (the UI let go of every pointer) gets OnPointerUp and OnEndDrag, no click.
#include "engine/ui/UiPointer.h"

namespace engine {

class UiPointerHandler {
public:
    static constexpr float kDragThreshold = 10.0f;

    virtual ~UiPointerHandler() = default;
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool DragStartsAtOnce() const { return false; }

    virtual void OnPointerDown(const UiPointerData&) {}
    virtual void OnPointerUp(const UiPointerData&) {}
    virtual void OnPointerClick(const UiPointerData&) {}
    virtual void OnBeginDrag(const UiPointerData&) {}
    virtual void OnDrag(const UiPointerData&) {}
    virtual void OnEndDrag(const UiPointerData&) {}
};

}  // namespace engine
