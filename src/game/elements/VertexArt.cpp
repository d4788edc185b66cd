/*
 * Collects coloured triangles as a flat list of points, three to a triangle, and draws them in
 * batches. The shape methods all end in Triangle, which alone adds points, so Draw can step
 * through the list by threes. Points stay in local space until Draw, and drawing leaves them in
 * place, so the owner clears the list before building a new shape. A separate hash gives
 * repeatable values for varying the art.
 */
#include "game/elements/VertexArt.h"

#include <cmath>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

namespace game {

using engine::Color;

void VertexArt::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color ca, Color cb, Color cc) {
    points_.push_back({a, ca});
    points_.push_back({b, cb});
    points_.push_back({c, cc});
}

void VertexArt::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Color ca, Color cb,
                     Color cc, Color cd) {
    // Both triangles share the diagonal from a to c, so four unlike corner colours blend with a
    // crease along it.
    Triangle(a, b, c, ca, cb, cc);
    Triangle(a, c, d, ca, cc, cd);
}

void VertexArt::Box(glm::vec2 lo, glm::vec2 hi, Color bottom, Color top) {
    Quad(lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, bottom, bottom, top, top);
}

void VertexArt::Disc(glm::vec2 centre, glm::vec2 radius, int segments, Color inner, Color outer) {
    constexpr float kTau = 6.2831853f;
    glm::vec2 prev = centre + glm::vec2{radius.x, 0.0f};
    // Starts at 1 because `prev` already holds the point at angle 0; with 4 segments the rim
    // points follow at 90, 180, 270 and 360 degrees. Zero or fewer segments add nothing.
    for (int i = 1; i <= segments; i++) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 next = centre + glm::vec2{std::cos(a) * radius.x, std::sin(a) * radius.y};
        Triangle(centre, prev, next, inner, outer, outer);
        prev = next;
    }
}

void VertexArt::Sparkle(glm::vec2 centre, float size, Color color) {
    const float r = size * 0.5f, w = size * 0.12f;
    const Color rim = color.WithAlpha(0.0f);
    for (glm::vec2 d : {glm::vec2{1, 0}, glm::vec2{0, 1}, glm::vec2{-1, 0}, glm::vec2{0, -1}}) {
        // `side` is `d` turned a quarter and scaled to `w`, so a size of 1 gives points reaching
        // 0.5 out from a base 0.24 wide.
        const glm::vec2 side{-d.y * w, d.x * w};
        Triangle(centre + side, centre + d * r, centre - side, color, rim, color);
    }
}

void VertexArt::Draw(engine::RenderContext& ctx, const glm::mat3& localToWorld, Color tint) const {
    if (points_.empty() || ctx.backend->headless()) return;
    // Opaque triangles go to the backend apart from translucent ones (one translucent vertex
    // sends a whole call down the slower blended path), in runs that keep the drawing order;
    // triangles that are wholly clear are left out.
    thread_local std::vector<engine::Vertex> run;
    run.clear();
    bool runTranslucent = false;
    auto flush = [&] {
        if (!run.empty())
            ctx.backend->DrawGeometry(engine::kNoTexture, run.data(), static_cast<int>(run.size()),
                                      nullptr, 0);
        run.clear();
    };
    for (std::size_t i = 0; i + 2 < points_.size(); i += 3) {
        engine::Vertex tri[3];
        bool translucent = false, visible = false;
        for (int k = 0; k < 3; k++) {
            const Point& p = points_[i + k];
            const glm::vec3 w = localToWorld * glm::vec3(p.at, 1.0f);
            tri[k].position = ctx.ToScreen({w.x, w.y});
            tri[k].color = p.color * tint;
            translucent = translucent || Color::ToByte(tri[k].color.a) != 255;
            visible = visible || Color::ToByte(tri[k].color.a) != 0;
        }
        // Skipped before the run is compared, so a clear triangle between two opaque ones does not
        // split their run.
        if (!visible) continue;
        if (translucent != runTranslucent) {
            flush();
            runTranslucent = translucent;
        }
        run.insert(run.end(), tri, tri + 3);
    }
    // The loop flushes only on a change of kind, so the last run is still waiting here.
    flush();
}

float Hash01(int n, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(n) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps the low 24 bits, which a float holds exactly, so both 0 and 1 can come out.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace game
