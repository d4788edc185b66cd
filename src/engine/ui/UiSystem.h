#pragma once
// The UI of one world: routes pointers to widgets, feeds the on-screen controls into input,
// and draws every canvas.
//
// The application makes one after its World (so that it is destroyed first) and binds it as
// the current one (UiSystem::Current(), like World::Current()); tests make their own. It adds
// its on-screen input source (OnScreenInput) to the world's InputSystem and removes it again
// when destroyed, and draws as an overlay of the world's RenderSystem (AttachTo).
//
// Pointers. Mouse and touch arrive as UiPointer events (from SDL through UiSdlInput, or
// injected by tests with PointerDown/PointerMove/PointerUp/Tap) and are routed at once, when
// they arrive; the event pump runs before each frame, so widgets see them before the frame's
// input is polled. A pointer that goes down over a raycast target is taken by the UI until it
// is released: its events return true ("consumed"), and PointerOverUi(id) reads true, so the
// input devices and the game leave it alone. A pointer that goes down elsewhere belongs to the
// game until released. A mouse moving with no button held reads as over the UI while it is
// over a raycast target.
//
// Raycast order is draw order reversed: canvases by descending sortingOrder (later ones first
// on ties), and within a canvas later siblings before earlier ones and children before their
// parent. A raycast target is an enabled Graphic with raycastTarget = true on an active
// object, containing the point, not under a CanvasGroup with blocksRaycasts = false, and inside
// every RectMask above it. A target without any handler (a background image) still takes the
// pointer: the UI blocks it and nothing else happens. See UiPointerHandler.h for the calls.
//
// Keyboard and gamepad. The UI keeps one focused Selectable. Navigate(direction) moves the
// focus to the best candidate that way: among the candidates whose centre lies beyond the
// focused one's in that direction, the one with the least distance along the direction plus
// twice the sideways distance; a focused widget may take the move itself instead
// (Selectable::OnNavigate: a slider steps its value). A candidate is an active, enabled,
// interactable, navigable Selectable under a canvas with `navigation` set that a pointer at its
// centre would reach (the raycast there hits it or its child first), so a popup's shade keeps the
// focus inside the popup without any code of the popup's. A Selectable on a scroll view's or page
// view's content counts as reached when its view is (its centre may be scrolled out of sight);
// focusing one scrolls it into view or turns to its page. With no focus, or a focus that is
// no candidate any more (hidden, destroyed, covered), a move lands first: on the candidate
// nearest where the lost focus was, else on a canvas's firstSelected, else on the candidate
// nearest the top centre of the window. Submit() presses the focused widget as a pointer click
// would (down, up, click: a Button's onPressDown and onClick, a Toggle flips), with pointer id
// UiPointer::kNavigation. The focus ring, an outline around the focused widget drawn over
// every canvas, shows from the first move or submit until a pointer goes down.
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class OnScreenInput;
class RenderBackend;
class RenderSystem;
class Selectable;
class UiPointerHandler;
class World;

class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The system made last that is still alive (nullptr when none).
    static UiSystem* Current();
    void MakeCurrent();

    World& world() const { return *world_; }

    // The window's size in pixels; canvases scale to it. Default 1920 x 1080.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screenSize_; }

    // --- pointers --------------------------------------------------------------------------
    // Routes one event; true when the UI took it.
    bool HandlePointer(const UiPointer& event);
    bool PointerDown(glm::vec2 p, int id = UiPointer::kMouse);
    bool PointerMove(glm::vec2 p, int id = UiPointer::kMouse);
    bool PointerUp(glm::vec2 p, int id = UiPointer::kMouse);
    // Down and up at the same place.
    bool Tap(glm::vec2 p, int id = UiPointer::kMouse);
    // Down at `from`, moves in `steps` equal steps to `to`, up there.
    bool Drag(glm::vec2 from, glm::vec2 to, int steps = 8, int id = UiPointer::kMouse);

    // True while the UI holds this pointer, or (mouse with no button held) while it hovers a
    // raycast target.
    bool PointerOverUi(int pointerId) const;
    // The same question for the current system; false when there is none.
    static bool IsPointerOverUi(int pointerId);
    bool AnyPointerOverUi() const;
    // Lets go of every pointer the UI holds (each gets its cancel calls; no clicks).
    void CancelAllPointers();

    // The topmost raycast target under a window pixel (nullptr: none).
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // Root canvases that are active and enabled, in draw order (the last on top).
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // --- keyboard and gamepad --------------------------------------------------------------
    enum class Direction { Up, Down, Left, Right };
    // True when some active canvas takes navigation (the keys and pad are the UI's then).
    bool NavigationActive() const;
    // Moves the focus (see above); true when something is focused afterwards.
    bool Navigate(Direction direction);
    // Presses the focused widget; with no usable focus it focuses the first one instead.
    // True when it did either.
    bool Submit();
    // The focused widget when it is still a candidate (nullptr otherwise).
    Selectable* focused() const;
    // Focuses a widget (nullptr: none), scrolling it into view; the ring stays as it is.
    void SetFocus(Selectable* selectable);
    // Every candidate, in draw order.
    std::vector<Selectable*> NavigationCandidates() const;
    bool focusRingVisible() const { return focusVisible_; }
    Color focusRingColor = Color::White();
    float focusRingWidth = 4.0f;  // window pixels, drawn just outside the widget's rect

    // --- drawing ---------------------------------------------------------------------------
    // Draws every canvas in draw order: within a canvas, each active object's enabled
    // graphics in component order, then its children in order (later ones on top); a
    // RectMask clips its object's subtree. The application calls it after the world has been
    // drawn, inside the backend's frame. Sets the screen size to the backend's output first.
    void Draw(RenderBackend& backend);
    // Draws as an overlay (order 0) of the world's render system. Done by the constructor when
    // the world already has a render system; call it when the render system comes later.
    void AttachTo(RenderSystem& renderSystem);
    void DetachFromRenderer();

    // The on-screen controls' input source (registered with the world's input).
    OnScreenInput& onScreenInput() { return *onScreen_; }

private:
    struct PointerState {
        bool captured = false;   // taken by the UI
        bool gameOwned = false;  // went down outside the UI
        bool hover = false;      // mouse over a raycast target with no button held
        bool dragging = false;
        bool clickEligible = true;
        Ref<Component> press;
        Ref<Component> drag;
        glm::vec2 pressPosition{0.0f, 0.0f};
        glm::vec2 lastPosition{0.0f, 0.0f};
    };

    static UiPointerHandler* HandlerOf(const Ref<Component>& c);
    static void FindHandlers(GameObject* hit, Ref<Component>& press, Ref<Component>& drag);
    void Release(int id, glm::vec2 position, bool cancelled);
    bool IsCandidate(const Selectable& s) const;
    Selectable* FirstCandidate(const std::vector<Selectable*>& candidates) const;

    World* world_;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    std::map<int, PointerState> pointers_;
    std::unique_ptr<OnScreenInput> onScreen_;
    UiSystem* previous_ = nullptr;
    RenderSystem* renderSystem_ = nullptr;
    int overlayId_ = 0;
    Ref<Selectable> focus_;
    glm::vec2 focusCentre_{0.0f, 0.0f};  // where the focus was last seen (window pixels)
    bool hadFocus_ = false;
    bool focusVisible_ = false;
};

}  // namespace engine
