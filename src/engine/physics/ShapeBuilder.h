#pragma once
// Turns a collider's geometry into Box2D shapes in its body's frame.
//
// A collider describes its shapes in its own object's local space (offset included); the builder
// maps them through `toBody` (the collider object's local-to-world matrix followed by the inverse
// of the body's pose), so the object's world scale, mirroring and its place under the body all
// apply. Degenerate pieces (zero size, points closer than Box2D welds, slivers) are refused with a
// message instead of reaching Box2D, which would abort or silently make a unit box of them.
#include <span>
#include <string>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class ShapeBuilder {
public:
    explicit ShapeBuilder(const glm::mat3& toBody);

    // --- in the collider's local space ---------------------------------------------------------
    // A convex polygon of at most 8 points (either winding). radius rounds its corners.
    void Polygon(std::span<const glm::vec2> points, float radius = 0.0f);
    void Box(glm::vec2 center, glm::vec2 size, float edgeRadius = 0.0f);
    // The radius grows with the larger axis scale.
    void Circle(glm::vec2 center, float radius);
    void Edge(glm::vec2 a, glm::vec2 b, float edgeRadius = 0.0f);
    // A stadium: a box and two circles (or one circle when it is no longer than it is wide).
    void Capsule(glm::vec2 center, glm::vec2 size, bool vertical);

    // --- in the body's frame --------------------------------------------------------------------
    glm::vec2 ToBody(glm::vec2 local) const;
    void BodyPolygon(std::span<const glm::vec2> points, float radius = 0.0f);
    void BodyCircle(glm::vec2 center, float radius);

    const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
    const std::vector<b2CircleShape>& circles() const { return circles_; }
    const std::vector<b2EdgeShape>& edges() const { return edges_; }
    int shapeCount() const {
        return static_cast<int>(polygons_.size() + circles_.size() + edges_.size());
    }
    // What was refused, one line each.
    const std::vector<std::string>& problems() const { return problems_; }
    void Refuse(std::string problem) { problems_.push_back(std::move(problem)); }

    // The lengths of the mapped x and y axes (the object's world scale as it reaches the body).
    glm::vec2 axisScale() const;

private:
    glm::mat3 toBody_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;
    std::vector<std::string> problems_;
};

}  // namespace engine
