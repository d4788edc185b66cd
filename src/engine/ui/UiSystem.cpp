/*
 * Draws the root canvases, routes pointer events to widgets and moves a keyboard or pad focus
 * between them, all over the same scene tree. Drawing walks canvases and children forwards while
 * raycasts walk them backwards, so what is painted last is hit first. A press stores the handlers
 * it finds in pointers_, and later moves and the release go to those until Release drops the
 * entry. Focus is checked against the same raycast each time it is asked for, so a covered widget
 * loses it. Widget callbacks may change the tree or call back in here, so state and handlers are
 * looked up again after them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenInput.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {
namespace {

UiSystem* gCurrent = nullptr;

// Depth-first search for the topmost object under p: the last child is tried first and an object's
// own graphics come after its children, the reverse of DrawTree. An enabled mask that doesn't
// contain p rules out the whole subtree, including the masked object's own graphics.
GameObject* HitIn(GameObject& o, glm::vec2 p) {
    if (!o.activeInHierarchy() || o.destroyPending()) return nullptr;
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
        const RectTransform* rt = o.GetComponent<RectTransform>();
        UiRect r = rt ? rt->screenRect() : UiRect{};
        if (!r.Contains(p)) return nullptr;
    }
    const auto& kids = o.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitIn((*it)->gameObject(), p)) return hit;
    for (const Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        if (!g->RaycastContains(p)) continue;
        // A graphic that doesn't block is passed over instead of ending the search, so whatever
        // lies behind it can still be hit.
        if (!CanvasGroup::EffectiveBlocksRaycasts(o)) continue;
        return &o;
    }
    return nullptr;
}

// Paints an object's graphics, then its children on top, handing its placement and accumulated
// alpha down. Nested group alphas multiply: 0.5 inside 0.5 draws at 0.25.
void DrawTree(RenderBackend& backend, GameObject& o, const RectTransform::Placement& parent,
              float parentAlpha) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    RectTransform::Placement place = RectTransform::PlacementIn(o, parent);
    float alpha = parentAlpha;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Skips the whole subtree, since no child can raise a product of zero. It must return before
    // the clip is pushed, or the push would have no matching pop.
    if (alpha <= 0.0f) return;
    const Canvas* canvas = place.canvas;
    if (!canvas) return;
    UiRect screen = canvas->CanvasToScreen(place.canvasRect());
    const RectMask* mask = o.GetComponent<RectMask>();
    bool clip = mask && mask->enabled();
    if (clip) backend.PushClipRect(screen);
    // The absolute value keeps the scale positive for a vertically mirrored object.
    UiDrawArgs args{screen, alpha, canvas->scaleFactor() * std::fabs(place.scale.y)};
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled()) g->Draw(backend, args);
    for (Transform* child : o.transform().children())
        DrawTree(backend, child->gameObject(), place, alpha);
    // Popped after the children, so the mask clips the whole subtree and not the siblings that
    // follow.
    if (clip) backend.PopClipRect();
}

// Climbs from the hit object towards the root; a null hit gives false. It lets a hit on a widget's
// child, such as its label, count as a hit on the widget.
bool IsSelfOrBelow(const GameObject* hit, const GameObject& object) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

// Gathers parents before children in draw order, which later settles ties between equally good
// candidates. Reachability is not tested here; IsCandidate does that.
void CollectSelectables(GameObject& o, std::vector<Selectable*>& out) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    for (Selectable* s : o.GetComponents<Selectable>())
        if (s->enabled() && !s->destroyPending()) out.push_back(s);
    for (Transform* child : o.transform().children())
        CollectSelectables(child->gameObject(), out);
}

UiRect ScreenRectOf(const Selectable& s) {
    const RectTransform* rt = s.gameObject().GetComponent<RectTransform>();
    return rt ? rt->screenRect() : UiRect{};
}

// The nearest scroll or page view whose content holds the object.
Component* ScrollerAbove(const GameObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (ScrollView* sv = t->gameObject().GetComponent<ScrollView>())
            if (sv->isActiveAndEnabled()) return sv;
        if (PageView* pv = t->gameObject().GetComponent<PageView>())
            if (pv->isActiveAndEnabled()) return pv;
    }
    return nullptr;
}

// Screen y grows downwards, so Up is negative.
glm::vec2 DirectionVector(UiSystem::Direction d) {
    switch (d) {
        case UiSystem::Direction::Up:
            return {0.0f, -1.0f};
        case UiSystem::Direction::Down:
            return {0.0f, 1.0f};
        case UiSystem::Direction::Left:
            return {-1.0f, 0.0f};
        case UiSystem::Direction::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

void UiSystem::Draw(RenderBackend& backend) {
    glm::ivec2 out = backend.outputSize();
    // A backend reporting an empty output leaves the last known screen size in place.
    if (out.x > 0 && out.y > 0) SetScreenSize(glm::vec2(out));
    for (Canvas* c : CanvasesInDrawOrder()) {
        RectTransform::Placement none;
        DrawTree(backend, c->gameObject(), none, 1.0f);
    }
    if (!focusVisible_) return;
    // Painted after every canvas, so the ring lies on top. focused() returns null for a covered or
    // disabled widget, which hides the ring without clearing the stored focus.
    if (const Selectable* f = focused()) {
        UiRect r = ScreenRectOf(*f);
        float w = std::max(focusRingWidth, 1.0f);
        // The outline's rect is grown by the ring width on each side: with a width of 2, a 100x40
        // widget at (10,10) gets a 104x44 rect at (8,8).
        backend.DrawRectOutline({r.x - w, r.y - w, r.w + 2.0f * w, r.h + 2.0f * w}, focusRingColor,
                                w);
    }
}

UiSystem::UiSystem(World& world)
    : world_(&world), onScreen_(std::make_unique<OnScreenInput>(world)) {
    // Remembers the system that was current, so the destructor can hand the role back.
    previous_ = gCurrent;
    gCurrent = this;
    world.input().AddSource(onScreen_.get());
    if (RenderSystem* rs = RenderSystem::Of(world)) AttachTo(*rs);
}

// Detaches first so that one overlay at most is registered. The overlay's callback holds this
// pointer, so it has to be removed before the system goes away, which the destructor does.
void UiSystem::AttachTo(RenderSystem& rs) {
    DetachFromRenderer();
    renderSystem_ = &rs;
    overlayId_ = rs.AddOverlay([this](RenderBackend& b) { Draw(b); }, 0);
}

void UiSystem::DetachFromRenderer() {
    // Only while that render system still draws this world.
    if (renderSystem_ && RenderSystem::Of(*world_) == renderSystem_)
        renderSystem_->RemoveOverlay(overlayId_);
    renderSystem_ = nullptr;
    overlayId_ = 0;
}

UiSystem::~UiSystem() {
    DetachFromRenderer();
    world_->input().RemoveSource(onScreen_.get());
    // If another system has become current since, it keeps the role.
    if (gCurrent == this) gCurrent = previous_;
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

void UiSystem::MakeCurrent() {
    gCurrent = this;
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
    // At least one pixel each way, so the stored size is never zero or negative.
    screenSize_ = glm::max(pixels, glm::vec2(1.0f));
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : world_->FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order in which the world
    // listed them, and drawing and raycasting agree on which is on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

GameObject* UiSystem::Raycast(glm::vec2 p) const {
    auto canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitIn((*it)->gameObject(), p)) return hit;
    return nullptr;
}

// Resolves a stored reference just before use: null when the component is gone, being destroyed,
// inactive or not a pointer handler. Callers use it again after each callback, which may have
// caused any of these.
UiPointerHandler* UiSystem::HandlerOf(const Ref<Component>& c) {
    Component* comp = c.get();
    if (!comp || comp->destroyPending() || !comp->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<UiPointerHandler*>(comp);
}

// Climbs from the hit object and takes the nearest press handler and the nearest drag handler
// separately. They may sit on different objects: a button within a scrolling list can take the
// press while the list takes the drag.
void UiSystem::FindHandlers(GameObject* hit, Ref<Component>& press, Ref<Component>& drag) {
    press.reset();
    drag.reset();
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<UiPointerHandler*>(c.get());
            if (!h) continue;
            if (!press && h->HandlesPress()) press = c.get();
            if (!drag && h->HandlesDrag()) drag = c.get();
        }
        if (press && drag) return;
    }
}

// A pointer is in one of three states: captured (went down on the UI), gameOwned (went down
// elsewhere) or merely hovering. The choice made at Down holds until Up or Cancel, so a captured
// pointer stays with the UI after leaving the widget. The result tells the caller whether the UI
// took the event.
bool UiSystem::HandlePointer(const UiPointer& e) {
    switch (e.phase) {
        case UiPointer::Phase::Down: {
            if (auto it = pointers_.find(e.id); it != pointers_.end() && it->second.captured)
                Release(e.id, e.position, true);  // a second down without an up: start over
            focusVisible_ = false;  // a pointer is in use: the ring waits for the next key
            GameObject* hit = Raycast(e.position);
            PointerState& s = pointers_[e.id];
            s = PointerState{};
            s.pressPosition = s.lastPosition = e.position;
            if (!hit) {
                // Recorded so that later moves of this pointer are left to the game, even when
                // they pass over a widget.
                s.gameOwned = true;
                return false;
            }
            s.captured = true;
            FindHandlers(hit, s.press, s.drag);
            UiPointerData data{e.id, e.position, e.position, {0.0f, 0.0f}};
            // Local copies, because OnPointerDown may cancel pointers and so erase the entry that
            // s refers to.
            Ref<Component> press = s.press, drag = s.drag;
            if (UiPointerHandler* h = HandlerOf(press)) h->OnPointerDown(data);
            UiPointerHandler* d = HandlerOf(drag);
            if (d && d->DragStartsAtOnce()) {
                auto it = pointers_.find(e.id);
                // The press callback may have released this pointer; a drag begun now would never
                // get its OnEndDrag.
                if (it != pointers_.end() && it->second.captured) {
                    it->second.dragging = true;
                    d->OnBeginDrag(data);
                }
            }
            return true;
        }
        case UiPointer::Phase::Move: {
            auto it = pointers_.find(e.id);
            if (it == pointers_.end() || (!it->second.captured && !it->second.gameOwned)) {
                // No button held: only the mouse hovers.
                if (e.id != UiPointer::kMouse) return false;
                bool over = Raycast(e.position) != nullptr;
                // Kept for the PointerOverUi queries. The entry is neither captured nor gameOwned,
                // so the next move comes through this branch again and refreshes it.
                pointers_[e.id].hover = over;
                return over;
            }
            PointerState& s = it->second;
            if (!s.captured) return false;
            // The delta is taken before lastPosition moves on, so it covers this step alone, while
            // pressPosition stays at the point of the press.
            UiPointerData data{e.id, e.position, s.pressPosition, e.position - s.lastPosition};
            s.lastPosition = e.position;
            Ref<Component> press = s.press, drag = s.drag;
            UiPointerHandler* d = HandlerOf(drag);
            if (d && !s.dragging) {
                glm::vec2 moved = e.position - s.pressPosition;
                // Compares squared lengths to avoid a root: a move of (3,4) gives 25, which is 5
                // pixels. Shorter moves are still consumed, and a distance equal to the threshold
                // starts the drag.
                if (moved.x * moved.x + moved.y * moved.y <
                    UiPointerHandler::kDragThreshold * UiPointerHandler::kDragThreshold)
                    return true;
                s.dragging = true;
                // When the drag belongs to another component, the pressed one gets its up now and
                // can no longer be clicked, so scrolling a list doesn't press the button under the
                // finger. If one component handles both, it keeps the press until release.
                if (press && !(press == drag)) {
                    s.clickEligible = false;
                    s.press.reset();
                    if (UiPointerHandler* h = HandlerOf(press)) h->OnPointerUp(data);
                }
                if ((d = HandlerOf(drag))) d->OnBeginDrag(data);
            }
            // A handler may have let go of the pointer meanwhile.
            auto again = pointers_.find(e.id);
            if (again == pointers_.end() || !again->second.dragging) return true;
            if ((d = HandlerOf(drag))) d->OnDrag(data);
            return true;
        }
        case UiPointer::Phase::Up:
        case UiPointer::Phase::Cancel: {
            auto it = pointers_.find(e.id);
            if (it == pointers_.end()) return false;
            // Nothing was captured, so no widget needs telling; dropping the entry ends the game's
            // hold or the hover.
            if (!it->second.captured) {
                pointers_.erase(it);
                return false;
            }
            Release(e.id, e.position, e.phase == UiPointer::Phase::Cancel);
            return true;
        }
    }
    return false;
}

// Ends a captured pointer in the order up, click, end of drag. The state is copied and erased
// first, so callbacks see the pointer as already released and may safely start or cancel others.
void UiSystem::Release(int id, glm::vec2 position, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    pointers_.erase(it);
    UiPointerData data{id, position, s.pressPosition, position - s.lastPosition};
    if (UiPointerHandler* h = HandlerOf(s.press)) {
        h->OnPointerUp(data);
        if (!cancelled && s.clickEligible) {
            Ref<Component> press, drag;
            // A click needs the release point to lead to the same press handler as the press did.
            // Sliding off a widget before letting go therefore gives it an up without a click.
            FindHandlers(Raycast(position), press, drag);
            if (press == s.press)
                if (UiPointerHandler* again = HandlerOf(s.press)) again->OnPointerClick(data);
        }
    }
    if (s.dragging)
        if (UiPointerHandler* d = HandlerOf(s.drag)) d->OnEndDrag(data);
}

bool UiSystem::PointerDown(glm::vec2 p, int id) {
    return HandlePointer({id, UiPointer::Phase::Down, p});
}
bool UiSystem::PointerMove(glm::vec2 p, int id) {
    return HandlePointer({id, UiPointer::Phase::Move, p});
}
bool UiSystem::PointerUp(glm::vec2 p, int id) {
    return HandlePointer({id, UiPointer::Phase::Up, p});
}
bool UiSystem::Tap(glm::vec2 p, int id) {
    bool down = PointerDown(p, id);
    bool up = PointerUp(p, id);
    return down || up;
}
bool UiSystem::Drag(glm::vec2 from, glm::vec2 to, int steps, int id) {
    bool taken = PointerDown(from, id);
    steps = std::max(steps, 1);
    // Sends evenly spaced moves ending exactly at the target: from (0,0) to (100,0) in 4 steps
    // gives x = 25, 50, 75, 100. At least one move is sent, even for a zero or negative step
    // count.
    for (int i = 1; i <= steps; i++)
        PointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    PointerUp(to, id);
    return taken;
}

bool UiSystem::PointerOverUi(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && (it->second.captured || it->second.hover);
}

bool UiSystem::IsPointerOverUi(int id) {
    return gCurrent && gCurrent->PointerOverUi(id);
}

bool UiSystem::AnyPointerOverUi() const {
    for (const auto& [id, s] : pointers_)
        if (s.captured || s.hover) return true;
    return false;
}

bool UiSystem::NavigationActive() const {
    for (const Canvas* c : CanvasesInDrawOrder())
        if (c->navigation) return true;
    return false;
}

// A widget can be focused if a raycast at its centre reaches it or something below it, so anything
// behind a popup that blocks raycasts drops out.
bool UiSystem::IsCandidate(const Selectable& s) const {
    if (s.destroyPending() || !s.isActiveAndEnabled() || !s.IsInteractable() || !s.navigable())
        return false;
    const RectTransform* rt = s.gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->navigation) return false;
    glm::vec2 centre = rt->screenRect().center();
    if (Component* scroller = ScrollerAbove(s.gameObject())) {
        UiRect view;
        const GameObject* viewObject = &scroller->gameObject();
        if (auto* sv = dynamic_cast<ScrollView*>(scroller)) {
            view = sv->viewScreenRect();
            if (sv->viewport) viewObject = &sv->viewport->gameObject();
        } else if (const RectTransform* pr = viewObject->GetComponent<RectTransform>()) {
            view = pr->screenRect();
        }
        // Scrolled out of sight: reached when its view is.
        if (!view.Contains(centre)) return IsSelfOrBelow(Raycast(view.center()), *viewObject);
    }
    return IsSelfOrBelow(Raycast(centre), s.gameObject());
}

std::vector<Selectable*> UiSystem::NavigationCandidates() const {
    std::vector<Selectable*> all, out;
    for (Canvas* c : CanvasesInDrawOrder())
        if (c->navigation) CollectSelectables(c->gameObject(), all);
    for (Selectable* s : all)
        if (IsCandidate(*s)) out.push_back(s);
    return out;
}

// focus_ itself is left alone when the widget is not reachable, so focus returns once a covering
// popup closes, unless it was moved meanwhile.
Selectable* UiSystem::focused() const {
    Selectable* f = focus_.get();
    return f && IsCandidate(*f) ? f : nullptr;
}

// Picks where focus starts: the candidate nearest the last focus position if there was one, else
// the topmost navigable canvas's firstSelected if reachable, else the candidate nearest the top
// middle, (640,0) on a 1280x720 screen.
Selectable* UiSystem::FirstCandidate(const std::vector<Selectable*>& candidates) const {
    if (candidates.empty()) return nullptr;
    auto nearest = [&](glm::vec2 p) {
        Selectable* best = nullptr;
        float bestD = 0.0f;
        for (Selectable* s : candidates) {
            glm::vec2 d = ScreenRectOf(*s).center() - p;
            float dd = d.x * d.x + d.y * d.y;
            if (!best || dd < bestD) {
                best = s;
                bestD = dd;
            }
        }
        return best;
    };
    if (hadFocus_) return nearest(focusCentre_);
    auto canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Selectable* first = (*it)->navigation ? (*it)->firstSelected.get() : nullptr;
        if (first && std::find(candidates.begin(), candidates.end(), first) != candidates.end())
            return first;
    }
    return nearest({screenSize_.x * 0.5f, 0.0f});
}

void UiSystem::SetFocus(Selectable* s) {
    focus_ = s;
    // Clearing the focus also forgets its position, so the next start goes by firstSelected again.
    hadFocus_ = s != nullptr;
    if (!s) return;
    if (Component* scroller = ScrollerAbove(s->gameObject())) {
        if (auto* sv = dynamic_cast<ScrollView*>(scroller)) {
            if (const RectTransform* rt = s->gameObject().GetComponent<RectTransform>())
                sv->ScrollIntoView(*rt);
        } else if (auto* pv = dynamic_cast<PageView*>(scroller)) {
            int page = pv->PageOf(s->gameObject());
            if (page >= 0 && page != pv->currentPage()) pv->SetPage(page);
        }
    }
    // Measured after the scrolling or page change above has been requested, since that can move
    // the widget.
    focusCentre_ = ScreenRectOf(*s).center();
}

bool UiSystem::Navigate(Direction direction) {
    focusVisible_ = true;
    std::vector<Selectable*> candidates = NavigationCandidates();
    Selectable* from = focused();
    if (!from) {
        Selectable* first = FirstCandidate(candidates);
        // Without a focus, the first press only places it and the direction is not used.
        if (first) SetFocus(first);
        return first != nullptr;
    }
    glm::vec2 d = DirectionVector(direction);
    // The widget gets the direction first; if it uses it, focus stays where it is.
    if (from->OnNavigate(d)) return true;
    glm::vec2 origin = ScreenRectOf(*from).center();
    focusCentre_ = origin;
    Selectable* best = nullptr;
    float bestCost = 0.0f;
    for (Selectable* s : candidates) {
        if (s == from) continue;
        glm::vec2 v = ScreenRectOf(*s).center() - origin;
        float along = v.x * d.x + v.y * d.y;
        if (along <= 0.5f) continue;  // not beyond it that way
        float sideways = std::fabs(v.x * d.y - v.y * d.x);
        // Distance off the line counts double, favouring widgets straight ahead. Going right, one
        // offset by (100,40) costs 100 + 80 = 180 and loses to one at (150,0), which costs 150.
        float cost = along + 2.0f * sideways;
        if (!best || cost < bestCost) {
            best = s;
            bestCost = cost;
        }
    }
    if (best) SetFocus(best);
    // Counts as handled even with no neighbour that way, so a press at the edge isn't passed on to
    // the game.
    return true;
}

bool UiSystem::Submit() {
    focusVisible_ = true;
    Selectable* s = focused();
    if (!s) {
        // With nothing focused, this press only shows where the focus is; another one activates
        // it.
        Selectable* first = FirstCandidate(NavigationCandidates());
        if (first) SetFocus(first);
        return first != nullptr;
    }
    glm::vec2 centre = ScreenRectOf(*s).center();
    focusCentre_ = centre;
    UiPointerData data{UiPointer::kNavigation, centre, centre, {0.0f, 0.0f}};
    // As a pointer click: each call may hide or destroy the widget.
    Ref<Selectable> ref(s);
    ref->OnPointerDown(data);
    if (ref && ref->isActiveAndEnabled()) ref->OnPointerUp(data);
    if (ref && ref->isActiveAndEnabled()) ref->OnPointerClick(data);
    return true;
}

// Lists the captured pointers first, because Release erases entries and runs callbacks that may
// alter the map while it would be iterated. Widgets get an up and any end of drag, but no click.
void UiSystem::CancelAllPointers() {
    std::vector<std::pair<int, glm::vec2>> held;
    for (const auto& [id, s] : pointers_)
        if (s.captured) held.emplace_back(id, s.lastPosition);
    for (const auto& [id, pos] : held)
        Release(id, pos, true);
    // Drops the hovering and game-owned entries too, which have no handlers to notify.
    pointers_.clear();
}

}  // namespace engine
