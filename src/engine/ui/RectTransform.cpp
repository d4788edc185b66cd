/*
 * Turns anchors, pivot and sizes into rects by composing a scale and an offset down the hierarchy.
 * PlacementIn works out one level, PlacementOf recurses through the parents to feed it, and the
 * screen functions pass the result to the root canvas for the change to window pixels. Nothing is
 * cached, so a query walks the whole parent chain again and sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    // In a parent 200 wide, an inset of 10 gives 200 - 20 = 180, centred, so the rect runs from 10
    // to 190.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    return *this;
}

glm::vec2 RectTransform::Placement::FromCanvas(glm::vec2 c) const {
    // An object scaled to zero would divide by zero here.
    glm::vec2 s{scale.x == 0.0f ? 1e-6f : scale.x, scale.y == 0.0f ? 1e-6f : scale.y};
    return (c - offset) / s;
}

UiRect RectTransform::Placement::canvasRect() const {
    glm::vec2 a = ToCanvas(rect.min());
    glm::vec2 b = ToCanvas(rect.max());
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform::Placement RectTransform::PlacementOf(const GameObject& object) {
    Placement base;
    if (const Transform* parent = object.transform().parent())
        base = PlacementOf(parent->gameObject());
    return PlacementIn(object, base);
}

RectTransform::Placement RectTransform::PlacementIn(const GameObject& object,
                                                    const Placement& base) {
    const Canvas* ownCanvas = object.GetComponent<Canvas>();
    // The root canvas starts a fresh frame: base is dropped, so scales above it have no effect.
    if (ownCanvas && ownCanvas->isRootCanvas()) {
        Placement p;
        p.rect = ownCanvas->rootRect();
        p.canvas = ownCanvas;
        return p;
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return base;

    const UiRect& P = base.rect;
    glm::vec2 a0 = P.min() + rt->anchorMin * P.size();
    glm::vec2 a1 = P.min() + rt->anchorMax * P.size();
    glm::vec2 size = (a1 - a0) + rt->sizeDelta;
    glm::vec2 pivotPoint = a0 + (a1 - a0) * rt->pivot + rt->anchoredPosition;
    glm::vec2 min = pivotPoint - size * rt->pivot;
    glm::vec2 c = object.transform().localScale();

    Placement out;
    out.canvas = base.canvas;
    out.rect = {min.x, min.y, size.x, size.y};
    out.scale = base.scale * c;
    // Keeps the pivot still while scaling: with an identity base, pivotPoint 100 and c 0.5, the
    // offset is 50 and local 100 maps to 50 + 0.5 * 100 = 100.
    out.offset = base.offset + base.scale * pivotPoint * (glm::vec2(1.0f) - c);
    return out;
}

UiRect RectTransform::screenRect() const {
    Placement p = PlacementOf(gameObject());
    if (!p.canvas) return {};
    return p.canvas->CanvasToScreen(p.canvasRect());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    Placement p = PlacementOf(gameObject());
    if (!p.canvas) return screenPoint;
    return p.FromCanvas(p.canvas->ScreenToCanvas(screenPoint));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return screenRect().Contains(screenPoint);
}

}  // namespace engine
