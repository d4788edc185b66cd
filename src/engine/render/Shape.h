#pragma once
// A flat vector shape with an optional procedural texture: what sprites are made of and what
// ShapeRenderer draws.
//
// Local coordinates are world units before the object's transform. Rect, rounded rect and
// ellipse fill the box of `size` placed by the pivot (pivot (0.5, 0.5): centred; (0.5, 0):
// standing on the origin). A polygon's points are local coordinates as given (pivot and size
// unused); it may be concave but must not cross itself.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Ellipse, Polygon };
enum class PatternKind { None, Stripes, Noise, Gradient, Checker, Bricks };

// A texture drawn inside the shape, from colour a to colour b.
//   Stripes   bands of a and b, `scale` pairs of bands across the shape, at `angle` degrees
//   Checker   squares of a and b, `scale` squares across the shape's width
//   Gradient  a to b along `angle` degrees (0: left to right, 90: bottom to top)
//   Noise     value noise between a and b, `scale` cells across; `seed` picks the noise
//   Bricks    bricks of colour a (shade varies slightly) in mortar of colour b, `scale` rows
struct Pattern {
    PatternKind kind = PatternKind::None;
    Color a = Color::White();
    Color b = Color::Black();
    float scale = 4.0f;
    float angle = 0.0f;
    int seed = 1;
    bool operator==(const Pattern&) const = default;
};

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};   // moves the whole shape (polygons too)
    float cornerRadius = 0.1f;      // rounded rect, world units
    std::vector<glm::vec2> points;  // polygon
    Color fill = Color::White();    // used when there is no pattern
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // world units, drawn inside the edge; 0 = none
    Pattern pattern;
    bool operator==(const Shape&) const = default;

    // A plain filled shape of `kind` and `size` (no outline), moved by `offset`.
    static Shape Filled(ShapeKind kind, glm::vec2 size, Color fill, glm::vec2 offset = {0, 0}) {
        Shape s;
        s.kind = kind;
        s.size = size;
        s.fill = fill;
        s.offset = offset;
        return s;
    }
    // A filled polygon with an optional outline.
    static Shape Polygon(std::vector<glm::vec2> points, Color fill, Color outline = Color::Black(),
                         float outlineWidth = 0.0f) {
        Shape s;
        s.kind = ShapeKind::Polygon;
        s.points = std::move(points);
        s.fill = fill;
        s.outlineColor = outline;
        s.outlineWidth = outlineWidth;
        return s;
    }
    // A rounded rectangle of corner `radius` with an optional outline.
    static Shape Rounded(glm::vec2 size, Color fill, float radius, glm::vec2 offset = {0, 0},
                         Color outline = Color::Black(), float outlineWidth = 0.0f) {
        Shape s = Filled(ShapeKind::RoundedRect, size, fill, offset);
        s.cornerRadius = radius;
        s.outlineColor = outline;
        s.outlineWidth = outlineWidth;
        return s;
    }
};

}  // namespace engine
