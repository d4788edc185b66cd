#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

using Ring = std::vector<int>;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return Cross(a - o, b - o);
}

float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); i++)
        a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Proper or touching intersection of segments ab and cd.
bool SegmentsIntersect(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    if (d1 == 0 && onSegment(c, d, a)) return true;
    if (d2 == 0 && onSegment(c, d, b)) return true;
    if (d3 == 0 && onSegment(a, b, c)) return true;
    if (d4 == 0 && onSegment(a, b, d)) return true;
    return false;
}

// Point inside or on the counter-clockwise triangle abc.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<glm::vec2>& pts, const Ring& ring, float eps) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; i++) {
        glm::vec2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
        glm::vec2 b = pts[static_cast<size_t>(ring[i])];
        glm::vec2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

// Drops ring points that lie on the straight line between their neighbours.
Ring DropStraight(const std::vector<glm::vec2>& pts, Ring ring, float eps) {
    bool changed = true;
    while (changed && ring.size() > 3) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() > 3; i++) {
            size_t n = ring.size();
            glm::vec2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
            glm::vec2 b = pts[static_cast<size_t>(ring[i])];
            glm::vec2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
            if (std::abs(Cross(a, b, c)) <= eps) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return ring;
}

}  // namespace

ConvexDecomposition::Result ConvexDecomposition::Decompose(std::span<const glm::vec2> polygon,
                                                           int maxPoints) {
    Result result;
    maxPoints = std::max(3, maxPoints);
    for (glm::vec2 p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            result.error = "a point is not a finite number";
            return result;
        }

    // Scale of the polygon, for tolerances.
    float extent = 0.0f;
    for (glm::vec2 p : polygon)
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    const float dupEps = std::max(1e-6f, extent * 1e-6f);
    const float areaEps = std::max(1e-10f, extent * extent * 1e-9f);

    // Repeated points (including a closing copy of the first).
    std::vector<glm::vec2> pts;
    for (glm::vec2 p : polygon)
        if (pts.empty() || std::abs(p.x - pts.back().x) > dupEps ||
            std::abs(p.y - pts.back().y) > dupEps)
            pts.push_back(p);
    while (pts.size() > 1 && std::abs(pts.front().x - pts.back().x) <= dupEps &&
           std::abs(pts.front().y - pts.back().y) <= dupEps)
        pts.pop_back();
    if (pts.size() < 3) {
        result.error =
            fmt::format("a polygon needs at least 3 distinct points (it has {})", pts.size());
        return result;
    }
    {
        // All on one line?
        size_t far = 0;
        for (size_t i = 1; i < pts.size(); i++)
            if (glm::length(pts[i] - pts[0]) > glm::length(pts[far] - pts[0])) far = i;
        bool line = true;
        for (const glm::vec2& p : pts)
            line = line && std::abs(Cross(pts[0], pts[far], p)) <= areaEps;
        if (line) {
            result.error = "the polygon has no area (its points are on one line)";
            return result;
        }
    }
    // A simple polygon only: no two non-neighbouring edges may meet.
    const size_t n = pts.size();
    for (size_t i = 0; i < n; i++) {
        glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 1; j < n; j++) {
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;
            glm::vec2 c = pts[j], d = pts[(j + 1) % n];
            if (SegmentsIntersect(a, b, c, d)) {
                result.error = fmt::format(
                    "the polygon's edges {} and {} cross (it must not touch itself)", i, j);
                return result;
            }
        }
    }

    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    Ring ring(pts.size());
    for (size_t i = 0; i < ring.size(); i++)
        ring[i] = static_cast<int>(i);
    ring = DropStraight(pts, ring, areaEps);
    {
        std::vector<glm::vec2> kept;
        for (int i : ring)
            kept.push_back(pts[static_cast<size_t>(i)]);
        if (kept.size() < 3 || std::abs(SignedArea(kept)) <= areaEps) {
            result.error = "the polygon has no area (its points are on one line)";
            return result;
        }
    }

    // Ear clipping.
    std::vector<Ring> pieces;
    if (IsConvex(pts, ring, areaEps)) {
        pieces.push_back(ring);
    } else {
        Ring rest = ring;
        while (rest.size() > 3) {
            const size_t m = rest.size();
            bool clipped = false;
            for (size_t i = 0; i < m; i++) {
                int ia = rest[(i + m - 1) % m], ib = rest[i], ic = rest[(i + 1) % m];
                glm::vec2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                          c = pts[static_cast<size_t>(ic)];
                if (Cross(a, b, c) <= areaEps) continue;  // reflex or straight: not an ear
                bool empty = true;
                for (int k : rest) {
                    if (k == ia || k == ib || k == ic) continue;
                    glm::vec2 p = pts[static_cast<size_t>(k)];
                    if (p == a || p == b || p == c) continue;
                    if (InTriangle(p, a, b, c)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                pieces.push_back({ia, ib, ic});
                rest.erase(rest.begin() + static_cast<long>(i));
                rest = DropStraight(pts, rest, areaEps);
                clipped = true;
                break;
            }
            if (!clipped) {
                result.error = "the polygon could not be split into triangles (is it twisted?)";
                return result;
            }
        }
        {
            glm::vec2 a = pts[static_cast<size_t>(rest[0])], b = pts[static_cast<size_t>(rest[1])],
                      c = pts[static_cast<size_t>(rest[2])];
            if (Cross(a, b, c) > areaEps) pieces.push_back(rest);
        }

        // Merge neighbours across shared diagonals while the union stays convex and small.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; i++) {
                for (size_t j = i + 1; j < pieces.size() && !merged; j++) {
                    const Ring& P = pieces[i];
                    const Ring& Q = pieces[j];
                    // Find an edge u->v of P that is v->u in Q.
                    for (size_t a = 0; a < P.size() && !merged; a++) {
                        int u = P[a], v = P[(a + 1) % P.size()];
                        for (size_t b = 0; b < Q.size(); b++) {
                            if (Q[b] != v || Q[(b + 1) % Q.size()] != u) continue;
                            // Walk P from v around to u, then Q from u around to v (exclusive).
                            Ring U;
                            for (size_t k = 0; k < P.size(); k++)
                                U.push_back(P[(a + 1 + k) % P.size()]);
                            for (size_t k = 2; k < Q.size(); k++)
                                U.push_back(Q[(b + k) % Q.size()]);
                            U = DropStraight(pts, U, areaEps);
                            if (static_cast<int>(U.size()) <= maxPoints &&
                                IsConvex(pts, U, areaEps)) {
                                pieces[i] = U;
                                pieces.erase(pieces.begin() + static_cast<long>(j));
                                merged = true;
                            }
                            break;
                        }
                    }
                }
            }
        }
    }

    // A convex input (or piece) with too many points is cut into fans of at most maxPoints.
    for (const Ring& piece : pieces) {
        Ring p = DropStraight(pts, piece, areaEps);
        if (static_cast<int>(p.size()) <= maxPoints) {
            std::vector<glm::vec2> out;
            for (int i : p)
                out.push_back(pts[static_cast<size_t>(i)]);
            result.pieces.push_back(std::move(out));
            continue;
        }
        size_t start = 0;
        while (start + 2 < p.size()) {
            std::vector<glm::vec2> out{pts[static_cast<size_t>(p[0])]};
            size_t end = std::min(p.size() - 1, start + static_cast<size_t>(maxPoints) - 1);
            for (size_t k = start + 1; k <= end; k++)
                out.push_back(pts[static_cast<size_t>(p[k])]);
            result.pieces.push_back(std::move(out));
            start = end - 1;
            if (end == p.size() - 1) break;
        }
    }
    return result;
}

}  // namespace engine
