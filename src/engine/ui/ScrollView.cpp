/*
 * Scrolls by changing only the content's anchoredPosition. A drag, ScrollIntoView and
 * SetNormalizedPosition each move it, let Clamp bring it back into range and then report
 * normalizedPosition to the listeners. Rects supplies both rects in the viewport's frame, so they
 * can be compared directly. A drag belongs to one pointer from OnBeginDrag to OnEndDrag, and
 * meanwhile LateUpdate leaves the clamping to OnDrag.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"

namespace engine {

RectTransform* ScrollView::view() const {
    return viewport ? viewport.get() : gameObject().GetComponent<RectTransform>();
}

void ScrollView::Awake() {
    if (RectTransform* v = view(); v && !v->gameObject().GetComponent<RectMask>())
        v->gameObject().AddComponent<RectMask>();
    Clamp();
}

void ScrollView::LateUpdate() {
    // Catches content or viewport sizes that changed outside a drag; this correction does not
    // invoke onValueChanged.
    if (!dragging_) Clamp();
}

bool ScrollView::Rects(UiRect& c, UiRect& v) const {
    RectTransform* vp = view();
    RectTransform* ct = content.get();
    if (!vp || !ct) return false;
    RectTransform::Placement vpPlace = RectTransform::PlacementOf(vp->gameObject());
    RectTransform::Placement ctPlace = RectTransform::PlacementOf(ct->gameObject());
    v = vpPlace.rect;
    // The content's canvas rect brought into the viewport's frame.
    UiRect cc = ctPlace.canvasRect();
    glm::vec2 a = vpPlace.FromCanvas(cc.min()), b = vpPlace.FromCanvas(cc.max());
    c = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

void ScrollView::Clamp() {
    UiRect c, v;
    if (!Rects(c, v)) return;
    glm::vec2 shift{0.0f, 0.0f};
    // With the view at 0..100 and content at -250..50, the allowed shift is 50 to 250, so the
    // content moves right by 50 and its right edge meets the view's. std::clamp needs its low
    // bound not above the high one, which holds only for content larger than the view, hence the
    // separate branch.
    if (c.w <= v.w)
        shift.x = v.x - c.x;  // left edges together
    else
        shift.x = std::clamp(0.0f, v.x + v.w - (c.x + c.w), v.x - c.x);
    if (c.h <= v.h)
        shift.y = (v.y + v.h) - (c.y + c.h);  // top edges together
    else
        shift.y = std::clamp(0.0f, v.y + v.h - (c.y + c.h), v.y - c.y);
    // The shift is in the viewport's frame and can be added as it is only because the content is
    // the viewport's direct child.
    if (shift != glm::vec2(0.0f)) content->anchoredPosition += shift;
}

UiRect ScrollView::viewScreenRect() const {
    RectTransform* vp = view();
    return vp ? vp->screenRect() : UiRect{};
}

void ScrollView::ScrollIntoView(const RectTransform& item) {
    RectTransform* vp = view();
    if (!vp || !content) return;
    UiRect r = item.screenRect(), v = vp->screenRect();
    // Window pixels, y down: the far edge first, then the near one wins when it does not fit.
    glm::vec2 shift{0.0f, 0.0f};
    if (horizontal) {
        if (r.x + r.w > v.x + v.w) shift.x = (v.x + v.w) - (r.x + r.w);
        // For a view at 0..100 and an item at 120..270, the first test gives -170, which would put
        // the left edge at -50, so this one settles on -120.
        if (r.x + shift.x < v.x) shift.x = v.x - r.x;
    }
    if (vertical) {
        if (r.y + r.h > v.y + v.h) shift.y = (v.y + v.h) - (r.y + r.h);
        if (r.y + shift.y < v.y) shift.y = v.y - r.y;
    }
    if (shift == glm::vec2(0.0f)) return;
    glm::vec2 c = r.center();
    // Subtracting two converted points cancels the offset and leaves the pixel shift in local
    // units, with y turned up.
    content->anchoredPosition += vp->ScreenToLocal(c + shift) - vp->ScreenToLocal(c);
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollView::normalizedPosition() const {
    UiRect c, v;
    if (!Rects(c, v)) return {0.0f, 0.0f};
    glm::vec2 n{0.0f, 0.0f};
    if (c.w > v.w) n.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.0f, 1.0f);
    if (c.h > v.h)
        n.y = std::clamp((v.y - c.y) / (c.h - v.h), 0.0f, 1.0f);
    else
        n.y = 1.0f;
    return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 n) {
    UiRect c, v;
    if (!Rects(c, v)) return;
    n = glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f));
    if (c.w > v.w) content->anchoredPosition.x += (v.x - n.x * (c.w - v.w)) - c.x;
    if (c.h > v.h) content->anchoredPosition.y += (v.y - n.y * (c.h - v.h)) - c.y;
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnBeginDrag(const UiPointerData& data) {
    RectTransform* vp = view();
    if (!content || !vp || dragging_) return;
    dragging_ = true;
    dragPointer_ = data.pointerId;
    startContent_ = content->anchoredPosition;
    // Measured from the press, so the distance travelled before the drag began is made up on the
    // first OnDrag.
    startLocal_ = vp->ScreenToLocal(data.pressPosition);
}

void ScrollView::OnDrag(const UiPointerData& data) {
    RectTransform* vp = view();
    if (!dragging_ || data.pointerId != dragPointer_ || !content || !vp) return;
    glm::vec2 delta = vp->ScreenToLocal(data.position) - startLocal_;
    // Built from the start position, not the last one, so travel lost to clamping does not add up.
    glm::vec2 target = startContent_;
    if (horizontal) target.x += delta.x;
    if (vertical) target.y += delta.y;
    content->anchoredPosition = target;
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnEndDrag(const UiPointerData& data) {
    if (data.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
    Clamp();
}

}  // namespace engine
