/*
 * Has a callback fill a local-space mesh, places its vertices on the screen with the object's
 * transform and tint, and hands them to the backend. Each draw that yields vertices also records
 * their local bounds, which later bounds queries use unless fixed bounds are set.
 */
#include "engine/render/SkeletonRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

Bounds SkeletonRenderer::worldBounds() const {
    if (bounds) return LocalToWorld(*bounds);
    if (haveLocal_) return LocalToWorld(lastLocal_);
    // Nothing drawn yet: a character-sized box so it can become visible and be drawn.
    return LocalToWorld(Bounds{{-1.0f, -0.5f}, {1.0f, 2.0f}});
}

void SkeletonRenderer::Draw(RenderContext& ctx) {
    mesh_.Clear();
    mesh_.backend = ctx.backend;
    if (fillMesh) fillMesh(mesh_);
    // An empty mesh leaves the recorded bounds as they were, so the object keeps its last known
    // place.
    if (mesh_.vertices.empty()) return;
    const glm::mat3& m = transform().localToWorld();
    Color tint = color();
    screen_.resize(mesh_.vertices.size());
    // Starts at a real vertex; starting from a default box could stretch the bounds to the origin.
    lastLocal_ = Bounds::Around(mesh_.vertices[0].position);
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Vertex& v = mesh_.vertices[i];
        lastLocal_.Encapsulate(v.position);
        glm::vec3 w = m * glm::vec3(v.position, 1.0f);
        screen_[i] = {ctx.ToScreen({w.x, w.y}), v.color * tint, v.uv};
    }
    haveLocal_ = true;
    DrawPlaced(*ctx.backend, mesh_, screen_, batchIndices_);
}

void SkeletonRenderer::DrawPlaced(RenderBackend& backend, const SkeletonMesh& mesh,
                                  const std::vector<Vertex>& screen, std::vector<int>& scratch) {
    if (!mesh.batches.empty()) {
        const int vertexCount = static_cast<int>(screen.size());
        for (const MeshBatch& b : mesh.batches) {
            if (b.indexCount <= 0 || b.firstIndex < 0 ||
                b.firstIndex + b.indexCount > static_cast<int>(mesh.indices.size()))
                continue;
            // Hand over only the vertices the batch uses (batches are usually runs of them).
            const int* idx = mesh.indices.data() + b.firstIndex;
            // These start values are always replaced, since indexCount is above 0 here. Indices
            // {10, 12, 11} give lo = 10 and hi = 12, so three vertices are passed from screen +
            // 10, with indices {0, 2, 1}.
            int lo = vertexCount, hi = -1;
            for (int i = 0; i < b.indexCount; ++i) {
                lo = std::min(lo, idx[i]);
                hi = std::max(hi, idx[i]);
            }
            if (lo < 0 || hi >= vertexCount) continue;  // a bad index: the batch is dropped
            scratch.resize(b.indexCount);
            for (int i = 0; i < b.indexCount; ++i)
                scratch[i] = idx[i] - lo;
            backend.DrawGeometry(b.texture, screen.data() + lo, hi - lo + 1, scratch.data(),
                                 b.indexCount);
        }
        return;
    }
    backend.DrawGeometry(mesh.texture, screen.data(), static_cast<int>(screen.size()),
                         mesh.indices.empty() ? nullptr : mesh.indices.data(),
                         static_cast<int>(mesh.indices.size()));
}

}  // namespace engine
