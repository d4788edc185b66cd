#pragma once
// The base of every render component. The render system draws the enabled renderers of
// active objects each frame, ordered by sorting layer (see SortingLayers.h), then order in
// layer, then creation order, through the main camera.
//
// Visibility: each frame the render system compares worldBounds() with the main camera's
// view; when a renderer's bounds come into view, every component of its object gets
// OnBecameVisible(), and OnBecameInvisible() when they leave it (also when the renderer is
// disabled or destroyed while visible). Headless runs do this too, with the output size of the
// null backend, so game logic that waits for visibility behaves the same.
//
// A renderer that something else draws (a UI graphic showing it in a canvas, see
// engine::UiSkeleton) is taken out of the world pass with SetDrawnInWorld(false): the render
// system neither draws it nor counts it visible, while the component itself goes on as usual
// (a skeleton still advances its animation).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/SlotList.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayer(std::string name);
    int sortingLayerIndex() const { return sortingLayerIndex_; }
    int orderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order);
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Multiplies the renderer's colours (alpha fades it).
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // World-space box around what the renderer draws (without motion interpolation).
    virtual Bounds worldBounds() const = 0;
    // Draws through ctx (called only when enabled and active).
    virtual void Draw(RenderContext& ctx) = 0;

    bool isVisible() const { return visible_; }
    // False: the world pass skips this renderer (it is drawn elsewhere, e.g. by the UI).
    bool drawnInWorld() const { return drawnInWorld_; }
    void SetDrawnInWorld(bool drawn) { drawnInWorld_ = drawn; }

    // Every enabled renderer on an active object of any world (unordered).
    static const std::vector<Renderer*>& enabledRenderers() { return enabled_.items(); }
    // Bumped whenever the set of enabled renderers or a sorting key changes.
    static std::uint64_t orderVersion() { return orderVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Helpers for subclasses: world position of a local point (object transform).
    glm::vec2 LocalToWorld(glm::vec2 local) const;
    // The world box around a local box under the object's transform.
    Bounds LocalToWorld(const Bounds& local) const;
    // Local points (times scale, e.g. flips) through the object's transform to the screen,
    // as triangles; colour is multiplied by the renderer's colour.
    void DrawLocalTriangles(RenderContext& ctx, TextureId texture,
                            const std::vector<glm::vec2>& points, const std::vector<glm::vec2>* uvs,
                            Color color, const std::vector<int>& indices,
                            glm::vec2 scale = {1.0f, 1.0f}) const;

private:
    friend class RenderSystem;
    void SetVisible(bool visible);
    void Unregister();

    std::string sortingLayerName_ = "Default";
    int sortingLayerIndex_ = 1;
    int orderInLayer_ = 0;
    std::uint64_t creationOrder_;
    Color color_{};
    bool visible_ = false;
    bool drawnInWorld_ = true;
    std::size_t enabledIndex_ = ~std::size_t{0};  // where this renderer is in enabled_

    static inline SlotList<Renderer, &Renderer::enabledIndex_> enabled_;
    static inline std::uint64_t orderVersion_ = 1;
    static inline std::uint64_t nextCreation_ = 1;
};

}  // namespace engine
