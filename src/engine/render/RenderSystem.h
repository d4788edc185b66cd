#pragma once
// Draws a world every frame. Constructing a RenderSystem registers it in the world's
// FramePhase::Render; destroying it removes it. One frame is:
//   1. the main camera (Camera::main()) gets the backend's output size; without a camera the
//      frame is cleared to black, only overlays are drawn and no renderer is visible
//   2. visibility: each enabled renderer's bounds against the camera view; changes call
//      OnBecameVisible / OnBecameInvisible on the renderer's object (see Renderer.h); a
//      renderer that is not drawnInWorld() is never visible here
//   3. BeginFrame with the camera's background colour, then every visible renderer in sorting
//      order (sorting layer, order in layer, creation order)
//   4. overlays (the UI, ad overlays, transitions) in their order, lower first
//   5. EndFrame (presents in a window)
// With the null backend, steps 1-2 still run (the game may rely on visibility) and nothing
// is drawn.
//
// Motion interpolation: objects moved by physics steps are drawn between their last two step
// positions (see MotionInterpolator.h), so motion is smooth at any refresh rate.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class World;
class Renderer;
class GameObject;

class RenderSystem {
public:
    RenderSystem(World& world, RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of that world (nullptr when it has none); Current() for the current
    // world.
    static RenderSystem* Of(const World& world);
    static RenderSystem* Current();

    World& world() const { return world_; }
    RenderBackend& backend() const { return backend_; }

    // Screen-space drawing after the world, lower order first (equal orders in adding order).
    // Suggested orders: UI 0, ad overlays 100, scene transitions 200.
    int AddOverlay(std::function<void(RenderBackend&)> draw, int order = 0);
    void RemoveOverlay(int id);

    // Draws one frame now (what the frame phase calls).
    void Render();

    bool interpolation = true;
    // Renderers drawn in the last frame.
    int lastDrawn() const { return lastDrawn_; }

private:
    void SortIfNeeded();

    World& world_;
    RenderBackend& backend_;
    int systemId_ = 0;
    struct Overlay {
        int id;
        int order;
        std::shared_ptr<std::function<void(RenderBackend&)>> draw;  // may remove itself
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    // Kept from frame to frame so that a steady frame allocates nothing.
    std::vector<Renderer*> sorted_;
    std::uint64_t sortedVersion_ = 0;
    std::vector<char> visible_;
    std::vector<std::pair<const GameObject*, glm::vec2>> offsets_;
    std::vector<int> overlayIds_;
    int lastDrawn_ = 0;
};

}  // namespace engine
