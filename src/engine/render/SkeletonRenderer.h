#pragma once
// Draws a triangle mesh in the object's local space, filled each frame by a callback: the
// hook through which the skeletal animation runtime draws. The callback gets the mesh cleared
// and fills vertices (local position, colour, texture coordinate) and indices (three per
// triangle); the renderer transforms them by the object's transform and draws them with the
// given texture (kNoTexture: vertex colours only). A mesh that mixes textures lists batches:
// ranges of indices drawn in order, each with its own texture (then `texture` is unused).
// `backend` is the backend that will draw the mesh, for callbacks that make textures. Bounds
// are those of the last mesh drawn, or `bounds` (local) when set.
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct MeshBatch {
    TextureId texture = kNoTexture;
    int firstIndex = 0;
    int indexCount = 0;
};

struct SkeletonMesh {
    std::vector<Vertex> vertices;  // positions in local world units
    std::vector<int> indices;
    TextureId texture = kNoTexture;
    std::vector<MeshBatch> batches;  // empty: every index with `texture`
    RenderBackend* backend = nullptr;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        texture = kNoTexture;
    }
};

class SkeletonRenderer : public Renderer {
public:
    std::function<void(SkeletonMesh&)> fillMesh;
    std::optional<Bounds> bounds;

    const SkeletonMesh& lastMesh() const { return mesh_; }

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;

    // Draws a mesh whose vertices have been placed on the screen (`screen`: one vertex per
    // mesh vertex, in window pixels): its batches in order, or every index with its texture.
    // A batch with a range or an index outside the mesh is dropped. `scratch` is reused from
    // call to call, so a steady frame allocates nothing.
    static void DrawPlaced(RenderBackend& backend, const SkeletonMesh& mesh,
                           const std::vector<Vertex>& screen, std::vector<int>& scratch);

private:
    SkeletonMesh mesh_;
    std::vector<Vertex> screen_;
    std::vector<int> batchIndices_;
    Bounds lastLocal_{};
    bool haveLocal_ = false;
};

}  // namespace engine
