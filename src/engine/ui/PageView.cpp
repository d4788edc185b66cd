/*
 * Scrolls a strip of pages by moving the content object sideways. scroll_ is the one source of
 * position: drags and snaps change it through SetScroll, and Layout places everything from it. A
 * drag stops a running snap, and its end chooses a page and calls SetPage, which starts the next
 * glide. Update advances the glide unless a drag is on, and otherwise just repeats the layout.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectMask.h"

namespace engine {

void PageView::Awake() {
    if (!gameObject().GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    Layout();
}

float PageView::pageWidth() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->rect().w : 0.0f;
}

int PageView::PageOf(const GameObject& object) const {
    const RectTransform* c = content.get();
    if (!c) return -1;
    const Transform* page = &object.transform();
    // Climbs until the parent is the content, which yields the page holding the object, or null
    // when it is elsewhere.
    while (page && page->parent() != &c->transform())
        page = page->parent();
    if (!page || !page->gameObject().activeSelf()) return -1;
    int i = 0;
    for (const Transform* t : c->transform().children()) {
        if (t == page) return i;
        // Inactive siblings are not counted, so the index matches pageCount and the slots given by
        // Layout.
        if (t->gameObject().activeSelf()) i++;
    }
    return -1;
}

int PageView::pageCount() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (const Transform* t : c->transform().children())
        if (t->gameObject().activeSelf()) n++;
    return n;
}

float PageView::scrollPages() const {
    float w = pageWidth();
    return w > 0.0f ? scroll_ / w : 0.0f;
}

void PageView::Layout() {
    RectTransform* c = content.get();
    if (!c) return;
    float w = pageWidth();
    int n = pageCount();
    c->anchorMin = {0.0f, 0.0f};
    c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 0.5f};
    c->sizeDelta = {w * n, 0.0f};
    // Scrolling right moves the content left: with 400-wide pages and scroll_ 600, page 1 sits at
    // 400 - 600 = -200, half out of view.
    c->anchoredPosition = {-scroll_, 0.0f};
    int i = 0;
    for (Transform* t : c->transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        RectTransform* page = t->gameObject().GetComponent<RectTransform>();
        if (!page) page = &t->gameObject().AddComponent<RectTransform>();
        page->anchorMin = {0.0f, 0.0f};
        page->anchorMax = {0.0f, 1.0f};
        page->pivot = {0.0f, 0.5f};
        page->sizeDelta = {w, 0.0f};
        page->anchoredPosition = {w * i, 0.0f};
        i++;
    }
}

void PageView::SetScroll(float units) {
    scroll_ = units;
    Layout();
}

void PageView::SetPage(int index, bool animate) {
    int n = pageCount();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    float target = index * pageWidth();
    // The duration check also keeps Update from dividing by zero.
    if (animate && snapDuration > 0.0f && target != scroll_) {
        snapping_ = true;
        snapFrom_ = scroll_;
        snapTo_ = target;
        snapTime_ = 0.0f;
    } else {
        snapping_ = false;
        SetScroll(target);
    }
    if (index != current_) {
        // The current page changes and listeners run as the glide begins, not when it arrives.
        current_ = index;
        onPageChanged.Invoke(index);
    }
}

void PageView::Update() {
    if (snapping_ && !dragging_) {
        snapTime_ += Time::unscaledDeltaTime();
        float t = std::clamp(snapTime_ / snapDuration, 0.0f, 1.0f);
        SetScroll(snapFrom_ + (snapTo_ - snapFrom_) * EaseValue(Ease::OutCubic, t));
        if (t >= 1.0f) snapping_ = false;
    } else {
        Layout();
    }
}

void PageView::OnBeginDrag(const UiPointerData& data) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || dragging_) return;
    dragging_ = true;
    snapping_ = false;
    dragPointer_ = data.pointerId;
    dragStartScroll_ = scroll_;
    // Measured from the press position, so movement made before the drag was recognised counts
    // too.
    dragStartLocal_ = rt->ScreenToLocal(data.pressPosition).x;
}

void PageView::OnDrag(const UiPointerData& data) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!dragging_ || data.pointerId != dragPointer_ || !rt) return;
    float moved = rt->ScreenToLocal(data.position).x - dragStartLocal_;
    // The left edge of the last page, or 0 when there are no pages; the content cannot be dragged
    // past either end.
    float maxScroll = std::max(0, pageCount() - 1) * pageWidth();
    SetScroll(std::clamp(dragStartScroll_ - moved, 0.0f, maxScroll));
}

void PageView::OnEndDrag(const UiPointerData& data) {
    if (!dragging_ || data.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
    float w = pageWidth();
    if (w <= 0.0f) return;
    // The start page comes from the scroll position, not current_, as the drag may have
    // interrupted a glide.
    int start = static_cast<int>(std::lround(dragStartScroll_ / w));
    float movedPages = (scroll_ - dragStartScroll_) / w;
    int target = static_cast<int>(std::lround(scroll_ / w));
    // With width 400, a drag from 400 to 480 still rounds to page 1, but 0.2 of a page passes the
    // default 0.15, so page 2 is chosen. SetPage clamps a target beyond the ends.
    if (target == start && std::fabs(movedPages) >= swipeFraction)
        target = start + (movedPages > 0.0f ? 1 : -1);
    SetPage(target, true);
}

}  // namespace engine
