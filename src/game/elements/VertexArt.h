#pragma once
// Vertex-coloured triangles in an object's local space: what the living art (pools, ground
// edges, door glows, the world backdrop) builds each frame and hands to the backend in one
// call. Gradients come from the vertex colours, so nothing is rasterised on the CPU.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"

namespace game {

class VertexArt {
public:
    struct Point {
        glm::vec2 at;
        engine::Color color;
    };

    void Clear() { points_.clear(); }
    bool empty() const { return points_.empty(); }
    const std::vector<Point>& points() const { return points_; }

    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, engine::Color ca, engine::Color cb,
                  engine::Color cc);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, engine::Color color) {
        Triangle(a, b, c, color, color, color);
    }
    // A quad with its corners counter-clockwise from the lower left.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, engine::Color ca,
              engine::Color cb, engine::Color cc, engine::Color cd);
    // An axis-aligned box from `lo` to `hi`, `bottom` colour below, `top` colour above.
    void Box(glm::vec2 lo, glm::vec2 hi, engine::Color bottom, engine::Color top);
    void Box(glm::vec2 lo, glm::vec2 hi, engine::Color color) { Box(lo, hi, color, color); }
    // A disc (or an ellipse of radii `radius`) of `segments` sides, `inner` at the centre and
    // `outer` at the rim: a soft glow when `outer` is clear.
    void Disc(glm::vec2 centre, glm::vec2 radius, int segments, engine::Color inner,
              engine::Color outer);
    // A four-pointed sparkle of that size.
    void Sparkle(glm::vec2 centre, float size, engine::Color color);

    // Draws the triangles through `localToWorld`, multiplied by `tint`.
    void Draw(engine::RenderContext& ctx, const glm::mat3& localToWorld, engine::Color tint) const;

private:
    std::vector<Point> points_;
};

// A pseudo-random value in 0..1 of a whole number (the same for the same n and seed).
float Hash01(int n, int seed);

}  // namespace game
