/*
 * Turns the descriptions of colliders into Box2D shapes in the body's frame, gathered in separate
 * lists of polygons, circles and edges. Box passes its corners to Polygon, which maps points
 * through toBody_ and hands them to BodyPolygon; Circle does the same through BodyCircle. Capsule
 * works out its parts in the body's frame and calls these last two directly. Input that fails a
 * check is passed to Refuse with a reason, before Box2D could assert on it.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/b2_common.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kWeldDistance = 0.5f * b2_linearSlop;  // what b2PolygonShape::Set welds
// Stricter than the b2_epsilon Box2D itself asks for: a square with sides of 0.003 has an area of
// 9e-6 and is refused.
constexpr float kMinPolygonArea = 1e-5f;
constexpr float kMinEdgeLength = b2_linearSlop;

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Runs Box2D's own welding and gift wrapping (b2PolygonShape::Set) ahead of time, so that a
// degenerate polygon is refused here rather than asserting inside Box2D. Returns the hull in the
// order Box2D builds it (empty when it would be refused).
std::vector<b2Vec2> ConvexHullLikeBox2D(std::span<const b2Vec2> in) {
    std::vector<b2Vec2> ps;
    for (const b2Vec2& v : in) {
        bool unique = true;
        for (const b2Vec2& q : ps)
            if (b2DistanceSquared(v, q) < kWeldDistance * kWeldDistance) {
                // The first of several close points is kept and the later ones are dropped.
                unique = false;
                break;
            }
        if (unique) ps.push_back(v);
    }
    const int n = static_cast<int>(ps.size());
    if (n < 3) return {};
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[static_cast<size_t>(i)].x;
        // The point furthest right, the lowest one on a tie, is certain to be on the hull, so the
        // wrap can start and end there.
        if (x > x0 || (x == x0 && ps[static_cast<size_t>(i)].y < ps[static_cast<size_t>(i0)].y)) {
            i0 = i;
            x0 = x;
        }
    }
    std::vector<int> hull;
    int ih = i0;
    for (;;) {
        // BodyPolygon lets in no more points than this limit, so a hull that needs another one has
        // failed to close through rounding. Without this exit the loop might never end.
        if (static_cast<int>(hull.size()) >= b2_maxPolygonVertices) return {};
        hull.push_back(ih);
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The current point gives no direction to compare with, so the next candidate takes
            // its place.
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[static_cast<size_t>(ie)] - ps[static_cast<size_t>(hull.back())];
            b2Vec2 v = ps[static_cast<size_t>(j)] - ps[static_cast<size_t>(hull.back())];
            float c = b2Cross(r, v);
            // A negative cross product means that j lies clockwise of the candidate: r = (1, 0)
            // and v = (1, -1) give -1, so j wins. Taking the most clockwise point each time leaves
            // all others on the left and yields a counter-clockwise hull.
            if (c < 0.0f) ie = j;
            // Of points in one direction the furthest wins, which drops points in the middle of a
            // straight side.
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    // Points on one line wrap to the far end and back, a hull of two.
    if (hull.size() < 3) return {};
    std::vector<b2Vec2> out;
    for (int i : hull)
        out.push_back(ps[static_cast<size_t>(i)]);
    // The area the way b2PolygonShape computes its centroid.
    float area = 0.0f;
    // Measuring from a hull point keeps the products small, and so the rounding, when the polygon
    // lies far from the origin.
    const b2Vec2 s = out[0];
    for (size_t i = 0; i < out.size(); ++i) {
        b2Vec2 p2 = out[i] - s;
        b2Vec2 p3 = (i + 1 < out.size() ? out[i + 1] : out[0]) - s;
        area += 0.5f * b2Cross(p2, p3);
    }
    if (!(area > kMinPolygonArea)) return {};
    for (size_t i = 0; i < out.size(); ++i) {
        b2Vec2 e = out[(i + 1) % out.size()] - out[i];
        // An edge without length has no normal, and Box2D asserts on it.
        if (e.LengthSquared() <= b2_epsilon * b2_epsilon) return {};
    }
    return out;
}

b2Vec2 B2(glm::vec2 v) {
    return {v.x, v.y};
}

}  // namespace

ShapeBuilder::ShapeBuilder(const glm::mat3& toBody) : toBody_(toBody) {}

glm::vec2 ShapeBuilder::ToBody(glm::vec2 local) const {
    // The third component of 1 is what makes the matrix's translation count.
    glm::vec3 p = toBody_ * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

glm::vec2 ShapeBuilder::axisScale() const {
    // The first two columns are where the unit axes end up, so their lengths are the scales
    // whatever the rotation. The sign is lost: a mirrored column (0, -2) gives 2.
    return {glm::length(glm::vec2(toBody_[0])), glm::length(glm::vec2(toBody_[1]))};
}

void ShapeBuilder::Polygon(std::span<const glm::vec2> points, float radius) {
    std::vector<glm::vec2> mapped;
    mapped.reserve(points.size());
    for (glm::vec2 p : points)
        mapped.push_back(ToBody(p));
    // Rounded corners grow with the object's scale like a circle does.
    glm::vec2 s = axisScale();
    BodyPolygon(mapped, radius * std::max(s.x, s.y));
}

void ShapeBuilder::BodyPolygon(std::span<const glm::vec2> points, float radius) {
    // Counted before welding, so one point too many is refused even if two of them coincide.
    if (points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        Refuse(fmt::format("a polygon piece has {} points (at most {})", points.size(),
                           b2_maxPolygonVertices));
        return;
    }
    std::vector<b2Vec2> in;
    for (glm::vec2 p : points) {
        if (!Finite(p)) {
            Refuse("a point is not a finite number");
            return;
        }
        in.push_back(B2(p));
    }
    if (!std::isfinite(radius) || radius < 0.0f) {
        Refuse(fmt::format("the edge radius {} is not a finite number of zero or more", radius));
        return;
    }
    std::vector<b2Vec2> hull = ConvexHullLikeBox2D(in);
    if (hull.empty()) {
        Refuse("a polygon piece is degenerate (fewer than 3 distinct points or no area)");
        return;
    }
    b2PolygonShape shape;
    shape.Set(hull.data(), static_cast<int32>(hull.size()));
    // The radius comes on top of Box2D's usual skin, so 0 gives an ordinary polygon.
    shape.m_radius = b2_polygonRadius + radius;
    polygons_.push_back(shape);
}

void ShapeBuilder::Box(glm::vec2 center, glm::vec2 size, float edgeRadius) {
    // Only the local size is judged here; a scale that flattens the box shows up as a degenerate
    // hull in BodyPolygon.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !Finite(size) || !Finite(center)) {
        Refuse(fmt::format("the box size ({}, {}) is not positive", size.x, size.y));
        return;
    }
    glm::vec2 h = size * 0.5f;
    std::array<glm::vec2, 4> corners{center + glm::vec2(-h.x, -h.y), center + glm::vec2(h.x, -h.y),
                                     center + glm::vec2(h.x, h.y), center + glm::vec2(-h.x, h.y)};
    Polygon(corners, edgeRadius);
}

void ShapeBuilder::Circle(glm::vec2 center, float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(center)) {
        Refuse(fmt::format("the circle radius {} is not positive", radius));
        return;
    }
    glm::vec2 s = axisScale();
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, 3) becomes 1.5.
    BodyCircle(ToBody(center), radius * std::max(s.x, s.y));
}

void ShapeBuilder::BodyCircle(glm::vec2 center, float radius) {
    // Needed after Circle's own check as well, because scaling can bring the radius to zero or
    // overflow it.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(center)) {
        Refuse(fmt::format("the circle radius {} is not positive (after scaling)", radius));
        return;
    }
    b2CircleShape shape;
    shape.m_p = B2(center);
    shape.m_radius = radius;
    circles_.push_back(shape);
}

void ShapeBuilder::Edge(glm::vec2 a, glm::vec2 b, float edgeRadius) {
    // Mapped first, so that the length test below measures the edge at its scaled size.
    glm::vec2 pa = ToBody(a), pb = ToBody(b);
    if (!Finite(pa) || !Finite(pb)) {
        Refuse("an edge point is not a finite number");
        return;
    }
    if (!std::isfinite(edgeRadius) || edgeRadius < 0.0f) {
        Refuse(
            fmt::format("the edge radius {} is not a finite number of zero or more", edgeRadius));
        return;
    }
    // Segments shorter than Box2D's slop have no direction to collide along: skipped quietly
    // (repeated points are common in drawn paths).
    if (glm::length(pb - pa) < kMinEdgeLength) return;
    b2EdgeShape shape;
    shape.SetTwoSided(B2(pa), B2(pb));
    glm::vec2 s = axisScale();
    shape.m_radius = b2_polygonRadius + edgeRadius * std::max(s.x, s.y);
    edges_.push_back(shape);
}

void ShapeBuilder::Capsule(glm::vec2 center, glm::vec2 size, bool vertical) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !Finite(size) || !Finite(center)) {
        Refuse(fmt::format("the capsule size ({}, {}) is not positive", size.x, size.y));
        return;
    }
    glm::vec2 ex = glm::vec2(toBody_[0]), ey = glm::vec2(toBody_[1]);
    float sx = glm::length(ex), sy = glm::length(ey);
    // Both lengths are divisors below.
    if (!(sx > 0.0f) || !(sy > 0.0f)) {
        Refuse("the object's scale is zero");
        return;
    }
    // Work in the body's frame with the scaled width and height.
    glm::vec2 ux = ex / sx, uy = ey / sy;
    float w = size.x * sx, h = size.y * sy;
    glm::vec2 across = ux, along = uy;
    if (!vertical) {
        // From here on w is the thickness and h the length along the axis, for either orientation.
        std::swap(w, h);
        across = uy;
        along = ux;
    }
    glm::vec2 c = ToBody(center);
    float r = w * 0.5f;
    // A thickness of 1 and a length of 3 give r = 0.5 and half = 1: centres 2 apart plus a radius
    // at each end make 3 again.
    float half = h * 0.5f - r;  // half the distance between the two circle centres
    // A capsule no longer than it is thick has no straight part: thickness 2 and length 1 give
    // half = -0.5 and become one circle of radius 1.
    if (half <= b2_linearSlop) {
        BodyCircle(c, std::max(r, h * 0.5f));
        return;
    }
    BodyCircle(c + along * half, r);
    BodyCircle(c - along * half, r);
    // The box's skin (b2_polygonRadius) is taken off its width so that its sides are flush with
    // the circles.
    float bw = r - b2_polygonRadius;
    if (bw > b2_linearSlop) {
        std::array<glm::vec2, 4> corners{
            c - across * bw - along * half, c + across * bw - along * half,
            c + across * bw + along * half, c - across * bw + along * half};
        // These corners are already in the body's frame, and Polygon would map them a second time.
        // A mirrored scale makes them run clockwise, which the hull puts right.
        BodyPolygon(corners);
    }
}

}  // namespace engine
