#pragma once
// A row of pages, one viewport wide each, flicked through by dragging; on release it snaps to
// the nearest page, or to the neighbouring page in the drag's direction once the drag has gone
// swipeFraction of a page. The snap glides over snapDuration seconds of real time (it also runs
// while the game's time scale is 0).
//
// The pages are the active children of `content`, which must be a direct child of the page
// view's object; the page view lays both out (content anchored left, pages side by side) and
// gives its object a RectMask. onPageChanged(index) fires when the current page changes (when
// a release or SetPage picks a new page).
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class PageView : public Component, public UiPointerHandler {
public:
    Ref<RectTransform> content;
    float swipeFraction = 0.15f;
    float snapDuration = 0.25f;
    UiEvent<int> onPageChanged;

    int currentPage() const { return current_; }
    int pageCount() const;
    // Goes to the page (clamped); animated glides, otherwise jumps at once.
    void SetPage(int index, bool animate = true);
    void NextPage() { SetPage(current_ + 1); }
    void PreviousPage() { SetPage(current_ - 1); }
    // How far the content is scrolled, in pages (1.5 = half way between pages 1 and 2).
    float scrollPages() const;
    bool snapping() const { return snapping_; }
    // The page an object is on (itself a page or below one); -1 when it is on none.
    int PageOf(const GameObject& object) const;

    // Lays content and pages out again (also done every frame).
    void Layout();

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const UiPointerData& data) override;
    void OnDrag(const UiPointerData& data) override;
    void OnEndDrag(const UiPointerData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float pageWidth() const;
    void SetScroll(float units);

    int current_ = 0;
    float scroll_ = 0.0f;  // layout units scrolled from page 0
    bool dragging_ = false;
    int dragPointer_ = -1;
    float dragStartScroll_ = 0.0f;
    float dragStartLocal_ = 0.0f;
    bool snapping_ = false;
    float snapFrom_ = 0.0f;
    float snapTo_ = 0.0f;
    float snapTime_ = 0.0f;
};

}  // namespace engine
