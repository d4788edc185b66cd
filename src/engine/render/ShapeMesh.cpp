/*
 * Turns a shape description into a contour, fill triangles, texture coordinates and an outline
 * ring. Build lays the contour out counter-clockwise, shifts it by the offset, then measures the
 * bounds, from which the texture coordinates follow. Polygons are filled by ear clipping, other
 * four-point contours by two triangles, and the remaining convex ones by a strip. Both the strip
 * and the inward outline rely on the counter-clockwise winding.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shoelace formula: positive for a counter-clockwise contour with y up, negative for a clockwise
// one. Callers use only the sign.
float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

void AddArc(std::vector<glm::vec2>& out, glm::vec2 c, glm::vec2 r, float from, float to,
            int segments) {
    for (int i = 0; i <= segments; ++i) {
        float t = from + (to - from) * static_cast<float>(i) / segments;
        out.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
    }
}

}  // namespace

std::vector<int> ShapeMesh::ConvexStrip(const std::vector<glm::vec2>& p) {
    // Zig-zag from the lowest point up both sides: every triangle is a thin horizontal band,
    // so a rasteriser that walks each triangle's bounding box touches few pixels outside it
    // (a fan from one point makes long slivers whose boxes cover the shape many times over).
    std::vector<int> out;
    int n = static_cast<int>(p.size());
    if (n < 3) return out;
    int b = 0;
    for (int i = 1; i < n; ++i)
        if (p[i].y < p[b].y || (p[i].y == p[b].y && p[i].x < p[b].x)) b = i;
    // With counter-clockwise input, r climbs by counting up and l by counting down. Five points
    // with b = 0 start as {4, 0, 1}; if point 2 is no higher than point 3, {4, 1, 2} and {4, 2, 3}
    // follow.
    int l = (b + n - 1) % n, r = (b + 1) % n;
    out.insert(out.end(), {l, b, r});
    for (int k = 1; k < n - 2; ++k) {
        int rn = (r + 1) % n, ln = (l + n - 1) % n;
        if (p[rn].y <= p[ln].y) {
            out.insert(out.end(), {l, r, rn});
            r = rn;
        } else {
            out.insert(out.end(), {l, r, ln});
            l = ln;
        }
    }
    return out;
}

std::vector<int> ShapeMesh::Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<int> out;
    int n = static_cast<int>(polygon.size());
    if (n < 3) return out;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    // Clockwise input is walked backwards, so the ear test sees a counter-clockwise contour while
    // the output keeps the caller's point numbers.
    if (SignedArea(polygon) < 0) std::reverse(idx.begin(), idx.end());
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (Cross(polygon[a], polygon[b], polygon[c]) <= 0) continue;  // reflex
            bool empty = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                if (InTriangle(polygon[k], polygon[a], polygon[b], polygon[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: fan the rest
    }
    // Normally three indices are left and this adds the last triangle; either way the total is n -
    // 2.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

ShapeMesh ShapeMesh::Build(const Shape& s) {
    ShapeMesh m;
    // The pivot is the fraction of the box left of and below the origin: size (1, 2) with pivot
    // (0.5, 0) spans (-0.5, 0) to (0.5, 2).
    glm::vec2 lo = -s.pivot * s.size;
    glm::vec2 hi = lo + s.size;
    switch (s.kind) {
        case ShapeKind::Rect:
            m.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            break;
        case ShapeKind::RoundedRect: {
            // Beyond half the shorter side the corners would overlap: size (2, 0.5) with radius
            // 0.3 gets 0.25.
            float r = std::clamp(s.cornerRadius, 0.0f, std::min(s.size.x, s.size.y) * 0.5f);
            if (r <= 0) {
                m.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                break;
            }
            const int seg = 6;
            // The arcs follow each other counter-clockwise from the bottom right; the straight
            // sides are the gaps between one arc's end and the next one's start.
            AddArc(m.points, {hi.x - r, lo.y + r}, {r, r}, -kPi / 2, 0, seg);
            AddArc(m.points, {hi.x - r, hi.y - r}, {r, r}, 0, kPi / 2, seg);
            AddArc(m.points, {lo.x + r, hi.y - r}, {r, r}, kPi / 2, kPi, seg);
            AddArc(m.points, {lo.x + r, lo.y + r}, {r, r}, kPi, 1.5f * kPi, seg);
            break;
        }
        case ShapeKind::Ellipse: {
            // About one segment per 1/48 unit of radius (7.5 px at the level camera's 60 px per
            // unit), 12 to 48 segments (clamped before the conversion: a huge size has 48).
            int seg = static_cast<int>(
                std::clamp(std::ceil(std::max(s.size.x, s.size.y) * 24.0f), 12.0f, 48.0f));
            glm::vec2 c = (lo + hi) * 0.5f, r = s.size * 0.5f;
            for (int i = 0; i < seg; ++i) {
                float t = 2 * kPi * i / seg;
                m.points.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
            }
            break;
        }
        case ShapeKind::Polygon:
            m.points = s.points;
            if (SignedArea(m.points) < 0) std::reverse(m.points.begin(), m.points.end());
            break;
    }
    if (m.points.empty()) return m;
    for (glm::vec2& p : m.points)
        p += s.offset;
    m.bounds = Bounds::Around(m.points[0]);
    for (glm::vec2 p : m.points)
        m.bounds.Encapsulate(p);
    // v runs downwards: the top of the box gets 0, the bottom 1. A box without width or height
    // gets 0 there, which avoids dividing by zero.
    glm::vec2 size = m.bounds.size();
    for (glm::vec2 p : m.points)
        m.uvs.push_back({size.x > 0 ? (p.x - m.bounds.min.x) / size.x : 0.0f,
                         size.y > 0 ? 1.0f - (p.y - m.bounds.min.y) / size.y : 0.0f});
    if (s.kind == ShapeKind::Polygon) {
        m.indices = Triangulate(m.points);
    } else if (m.points.size() == 4) {
        // Two triangles sharing a diagonal: SDL's software renderer draws such a pair, when it
        // is an axis-aligned rect of one colour, as a plain rect fill.
        m.indices = {0, 1, 2, 0, 2, 3};
    } else {
        m.indices = ConvexStrip(m.points);
    }

    // Outline: a ring between the contour and the contour moved inwards by the width.
    float w = s.outlineWidth;
    int n = static_cast<int>(m.points.size());
    if (w > 0 && n >= 3) {
        for (int i = 0; i < n; ++i) {
            glm::vec2 prev = m.points[(i + n - 1) % n], cur = m.points[i],
                      next = m.points[(i + 1) % n];
            glm::vec2 e1 = cur - prev, e2 = next - cur;
            float l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
            glm::vec2 n1 = l1 > 0 ? glm::vec2(-e1.y, e1.x) / l1 : glm::vec2(0);
            glm::vec2 n2 = l2 > 0 ? glm::vec2(-e2.y, e2.x) / l2 : glm::vec2(0);
            glm::vec2 mid = n1 + n2;  // inward for a counter-clockwise contour
            float ml = std::hypot(mid.x, mid.y);
            glm::vec2 dir = ml > 1e-6f ? mid / ml : n1;
            // d is the cosine between the corner's direction and the edge normal; dividing by it
            // keeps the ring w wide along the edges. At a square corner d is about 0.707, so the
            // inner point moves 1.41 w. At 0.2 or less the move is held to 5 w, or sharp corners
            // would shoot far inwards.
            float d = dir.x * n1.x + dir.y * n1.y;
            float len = d > 0.2f ? w / d : w * 5.0f;
            m.outlinePoints.push_back(cur);
            m.outlinePoints.push_back(cur + dir * len);
        }
        for (int i = 0; i < n; ++i) {
            // Contour point i has its outer vertex at 2i and its inner one at 2i + 1. With n = 4,
            // i = 3 joins 6 and 7 to 0 and 1, closing the ring.
            int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
            m.outlineIndices.insert(m.outlineIndices.end(), {o0, o1, i1, o0, i1, i0});
        }
    }
    return m;
}

}  // namespace engine
