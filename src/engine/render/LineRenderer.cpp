/*
 * Draws a polyline as one strip of quads. Draw converts the points to world space, measures the
 * running length for the colour gradient, places a pair of vertices at each point, one on each
 * side, and joins neighbouring pairs with two triangles. Offsets are worked out in world units and
 * only the finished corners go through ToScreen.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

glm::vec2 LineRenderer::WorldPoint(std::size_t i) const {
    return useWorldSpace ? points[i] : transform().TransformPoint(points[i]);
}

Bounds LineRenderer::worldBounds() const {
    // Without points there is no WorldPoint(0) to start from, so the object's position serves.
    if (points.empty()) return Bounds::Around(transform().position());
    Bounds b = Bounds::Around(WorldPoint(0));
    for (std::size_t i = 1; i < points.size(); ++i)
        b.Encapsulate(WorldPoint(i));
    float h = width * 0.5f;
    b.min -= glm::vec2(h);
    b.max += glm::vec2(h);
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    std::size_t n = points.size();
    if (n < 2 || width <= 0) return;
    // The buffers keep their capacity between calls, which saves allocations; each call rewrites
    // what it uses.
    thread_local std::vector<glm::vec2> w;
    thread_local std::vector<float> along;
    w.resize(n);
    along.resize(n + 1);
    along[0] = 0;
    for (std::size_t i = 0; i < n; ++i)
        w[i] = WorldPoint(i);
    // A closed line has one segment more, from the last point back to the first; hence n + 1
    // entries in `along`.
    std::size_t segs = loop ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        glm::vec2 d = w[(i + 1) % n] - w[i];
        along[i + 1] = along[i] + std::hypot(d.x, d.y);
    }
    // When all points coincide the length is 0; dividing by 1 instead gives t = 0, the start
    // colour.
    float total = along[segs] > 0 ? along[segs] : 1.0f;
    float half = width * 0.5f;
    Color tint = color();
    // Per point: the mitred offset of both sides.
    std::size_t count = loop ? n + 1 : n;
    thread_local std::vector<Vertex> verts;
    thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    auto normalOf = [&](std::size_t a, std::size_t b) {
        glm::vec2 d = w[b % n] - w[a % n];
        float l = std::hypot(d.x, d.y);
        return l > 0 ? glm::vec2(-d.y / l, d.x / l) : glm::vec2(0, 0);
    };
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = k % n;
        glm::vec2 nIn{0}, nOut{0};
        bool hasIn = loop || k > 0, hasOut = loop || k + 1 < n;
        if (hasIn) nIn = normalOf((k + n - 1) % n, i);
        if (hasOut) nOut = normalOf(i, i + 1);
        glm::vec2 nrm = hasIn && hasOut ? nIn + nOut : (hasIn ? nIn : nOut);
        float l = std::hypot(nrm.x, nrm.y);
        // On a full reversal the two normals cancel out, and the incoming one is used instead of
        // dividing by nearly 0.
        glm::vec2 dir = l > 1e-6f ? nrm / l : (hasIn ? nIn : nOut);
        float dot = dir.x * (hasOut ? nOut.x : nIn.x) + dir.y * (hasOut ? nOut.y : nIn.y);
        // `dot` is the cosine of half the turn, and half / dot keeps the edges `half` from the
        // centre line. A right-angle corner has dot 0.707 and reaches 1.41 * half; sharper turns
        // stop at 3 * half.
        float len = dot > 0.34f ? half / dot : half * 3.0f;
        float t = along[k] / total;
        Color c = Color::Lerp(startColor, endColor, t) * tint;
        verts.push_back({ctx.ToScreen(w[i] + dir * len), c, {0, 0}});
        verts.push_back({ctx.ToScreen(w[i] - dir * len), c, {0, 0}});
    }
    for (std::size_t k = 0; k + 1 < count; ++k) {
        int a = static_cast<int>(2 * k);
        // Pair k holds vertices 2k and 2k + 1, so k = 1 gives triangles 2, 4, 5 and 2, 5, 3.
        idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    ctx.backend->DrawGeometry(kNoTexture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                              static_cast<int>(idx.size()));
}

}  // namespace engine
