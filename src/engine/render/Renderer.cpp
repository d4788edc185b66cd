/*
 * Keeps the static list of enabled renderers and the order version that tells render systems when
 * to sort again, passes visibility changes on to an object's components, and maps local geometry
 * to the world and the screen. Whatever changes the list or a sorting key must bump the version,
 * or systems go on using their old order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace engine {

Renderer::Renderer() : creationOrder_(nextCreation_++) {}

Renderer::~Renderer() {
    Unregister();
}

void Renderer::Unregister() {
    // The list is unordered (the render system sorts), so removal is O(1).
    if (enabled_.Remove(*this)) ++orderVersion_;
}

void Renderer::SetSortingLayer(std::string name) {
    const int index = SortingLayers::IndexOf(name);
    if (index == sortingLayerIndex_ && name == sortingLayerName_) return;
    sortingLayerIndex_ = index;
    sortingLayerName_ = std::move(name);
    ++orderVersion_;
}

void Renderer::SetOrderInLayer(int order) {
    if (order == orderInLayer_) return;
    orderInLayer_ = order;
    ++orderVersion_;
}

void Renderer::OnEnable() {
    // Already listed: adding it again would draw it twice.
    if (enabledIndex_ != enabled_.kAbsent) return;
    enabled_.Add(*this);
    ++orderVersion_;
}

void Renderer::OnDisable() {
    Unregister();
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Set before the callbacks, so a nested call with the same value returns at once.
    visible_ = visible;
    // Only the components there now: a callback may add components (behind these). None is
    // removed before the end of the frame.
    const auto& comps = gameObject().components();
    // The count is taken once and access is by index, because a callback that adds a component may
    // reallocate the vector.
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyPending()) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

glm::vec2 Renderer::LocalToWorld(glm::vec2 local) const {
    return transform().TransformPoint(local);
}

Bounds Renderer::LocalToWorld(const Bounds& b) const {
    // The four corners through one matrix read (visibility asks this of every renderer every
    // frame).
    const glm::mat3& m = transform().localToWorld();
    auto point = [&m](float x, float y) {
        return glm::vec2(m[0][0] * x + m[1][0] * y + m[2][0], m[0][1] * x + m[1][1] * y + m[2][1]);
    };
    // A turned box needs all four corners: a unit box at the origin turned by 45 degrees spans
    // about -0.707..0.707 in x and 0..1.414 in y.
    Bounds out = Bounds::Around(point(b.min.x, b.min.y));
    out.Encapsulate(point(b.max.x, b.min.y));
    out.Encapsulate(point(b.max.x, b.max.y));
    out.Encapsulate(point(b.min.x, b.max.y));
    return out;
}

void Renderer::DrawLocalTriangles(RenderContext& ctx, TextureId texture,
                                  const std::vector<glm::vec2>& points,
                                  const std::vector<glm::vec2>* uvs, Color color,
                                  const std::vector<int>& indices, glm::vec2 scale) const {
    // DrawGeometry reads empty indices as plain vertex triples, so that case must not reach it.
    if (points.empty() || indices.empty()) return;
    // Reused by later calls on this thread to save allocations.
    thread_local std::vector<Vertex> verts;
    verts.resize(points.size());
    const glm::mat3& m = transform().localToWorld();
    Color c = color * color_;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Scaled before the matrix, so a factor of -1 mirrors around the object's own origin.
        glm::vec2 p = points[i] * scale;
        glm::vec3 w = m * glm::vec3(p, 1.0f);
        verts[i].position = ctx.ToScreen({w.x, w.y});
        verts[i].color = c;
        // When given, uvs needs an entry for each point.
        verts[i].uv = uvs ? (*uvs)[i] : glm::vec2(0.0f);
    }
    ctx.backend->DrawGeometry(texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                              static_cast<int>(indices.size()));
}

}  // namespace engine
