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
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class OnScreenInput;
class RenderBackend;
class RenderSystem;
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

    World* world_;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    std::map<int, PointerState> pointers_;
    std::unique_ptr<OnScreenInput> onScreen_;
    UiSystem* previous_ = nullptr;
    RenderSystem* renderSystem_ = nullptr;
    int overlayId_ = 0;
};

}  // namespace engine
