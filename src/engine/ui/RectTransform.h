#pragma once
// The layout of a UI object inside its parent's rect.
//
// Values are in canvas units (see Canvas.h: y up, (0, 0) bottom-left). anchorMin/anchorMax are
// fractions of the parent's rect; pivot is a fraction of this rect; anchoredPosition is where
// the pivot sits relative to the anchor point; sizeDelta is how much bigger the rect is than
// the distance between its anchors. So, with the parent's rect P:
//     anchor corners  a0 = P.min + anchorMin * P.size,   a1 = P.min + anchorMax * P.size
//     size            (a1 - a0) + sizeDelta
//     pivot point     a0 + (a1 - a0) * pivot + anchoredPosition
//     rect            pivot point - size * pivot, of that size.
// Equal anchors give a fixed-size rect placed at one point of the parent; anchors (0,0)-(1,1)
// with sizeDelta 0 fill the parent.
//
// The object's Transform gives the hierarchy and the scale: localScale scales the rect and
// everything under it about the pivot (panel clips animate it). Position and rotation of the
// Transform are not used on UI objects. An object without a RectTransform under a canvas
// passes its parent's rect on unchanged. The object carrying the root Canvas always has the
// canvas's full rect, whatever its RectTransform says.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Fixed size at one anchor point (anchors = pivot = anchor).
    RectTransform& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Fills the parent, inset by `inset` canvas units on every side.
    RectTransform& Stretch(float inset = 0.0f);

    // Where an object sits: its own rect in its layout frame, and the map from that frame to
    // canvas units (canvas = offset + scale * local).
    struct Placement {
        UiRect rect;
        glm::vec2 scale{1.0f, 1.0f};
        glm::vec2 offset{0.0f, 0.0f};
        const Canvas* canvas = nullptr;  // the root canvas above (nullptr: not under a canvas)

        glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
        glm::vec2 FromCanvas(glm::vec2 c) const;
        UiRect canvasRect() const;
    };
    static Placement PlacementOf(const GameObject& object);
    // The same, given the placement of the object's parent (for walks down the hierarchy).
    static Placement PlacementIn(const GameObject& object, const Placement& parent);

    // This rect, unscaled, in its own layout frame (in canvas units).
    UiRect rect() const { return PlacementOf(gameObject()).rect; }
    // Scaled and placed, in canvas units.
    UiRect canvasRect() const { return PlacementOf(gameObject()).canvasRect(); }
    // In window pixels (y down). Empty outside a canvas.
    UiRect screenRect() const;
    // A window pixel in this rect's layout frame (the frame of rect()).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The root canvas above (nullptr when none).
    const Canvas* canvas() const { return PlacementOf(gameObject()).canvas; }
};

}  // namespace engine
