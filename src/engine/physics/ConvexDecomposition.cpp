/*
 * Splits a simple polygon into convex pieces of at most maxPoints corners each. The input is
 * checked and cleaned, turned counter-clockwise, cut into triangles by ear clipping if it is not
 * convex, merged back into larger convex pieces, and finally fanned where a piece has too many
 * corners. Up to the last stage shapes are rings of indices into one point list, so shared edges
 * can be matched by index instead of by coordinates. Each failure returns with error set and no
 * pieces. The geometric tests take a left turn as convex, so they hold only once the order is
 * counter-clockwise.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

using Ring = std::vector<int>;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive when o, a, b turn left, negative when they turn right; the size is twice the triangle's
// area. (0,0), (1,0), (0,1) gives 1. The areaEps tolerance in Decompose is mostly compared with
// this doubled area.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise order: a unit square gives 1, and -1 when its
// points are reversed.
float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); i++)
        a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Proper or touching intersection of segments ab and cd.
bool SegmentsIntersect(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    // Each value tells on which side of one segment's line an end of the other lies. Strictly
    // opposite signs in both pairs mean a proper crossing; a zero means an end is on the line,
    // which the checks below settle.
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Used only once r is known to be on the line through p and q, so a bounding box test is
    // enough.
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
    // Points on an edge count as inside, so an ear is refused when its cut would run through
    // another corner.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Looks at each corner alone and lets right turns up to eps pass. This proves convexity only for a
// ring that is counter-clockwise and does not cross itself.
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

// A ring as a doubly linked list over point indices, so dropping a point costs O(1).
struct LinkedRing {
    // Both lists are indexed by point number, not by position in the ring; points outside the ring
    // hold -1.
    std::vector<int> prev, next;
    std::vector<char> in;
    size_t size = 0;

    explicit LinkedRing(const Ring& ring, size_t points)
        : prev(points, -1), next(points, -1), in(points, 0), size(ring.size()) {
        for (size_t i = 0; i < ring.size(); i++) {
            int v = ring[i];
            prev[static_cast<size_t>(v)] = ring[(i + ring.size() - 1) % ring.size()];
            next[static_cast<size_t>(v)] = ring[(i + 1) % ring.size()];
            in[static_cast<size_t>(v)] = 1;
        }
    }
    // The removed point keeps its own prev and next, so a caller can still walk on from it into
    // the ring.
    void Remove(int v) {
        auto u = static_cast<size_t>(v);
        next[static_cast<size_t>(prev[u])] = next[u];
        prev[static_cast<size_t>(next[u])] = prev[u];
        in[u] = 0;
        size--;
    }
    // Twice the signed area at v with its present neighbours: above zero convex, below zero
    // reflex, near zero straight. It changes as neighbours are removed.
    float Turn(const std::vector<glm::vec2>& pts, int v) const {
        auto u = static_cast<size_t>(v);
        return Cross(pts[static_cast<size_t>(prev[u])], pts[u], pts[static_cast<size_t>(next[u])]);
    }
    // Drops points on the straight line between their neighbours, starting from the given ones
    // and going on to the neighbours of every point dropped, while more than 3 remain.
    void DropStraightFrom(const std::vector<glm::vec2>& pts, std::vector<int> todo, float eps) {
        while (!todo.empty() && size > 3) {
            int v = todo.back();
            todo.pop_back();
            // A point can be on the stack more than once or be gone already; the in test skips it.
            // Each drop queues two points but shrinks the ring, so the loop ends.
            if (!in[static_cast<size_t>(v)] || std::abs(Turn(pts, v)) > eps) continue;
            todo.push_back(prev[static_cast<size_t>(v)]);
            todo.push_back(next[static_cast<size_t>(v)]);
            Remove(v);
        }
    }
    // start must still be in the ring, or the walk would never come back to it.
    Ring From(int start) const {
        Ring out;
        int v = start;
        do {
            out.push_back(v);
            v = next[static_cast<size_t>(v)];
        } while (v != start);
        return out;
    }
};

// Drops ring points that lie on the straight line between their neighbours.
Ring DropStraight(const std::vector<glm::vec2>& pts, const Ring& ring, float eps) {
    if (ring.size() <= 3) return ring;
    // Work on the ring's own points so the cost follows the ring, not the whole polygon.
    std::vector<glm::vec2> local;
    Ring order;
    for (size_t i = 0; i < ring.size(); i++) {
        local.push_back(pts[static_cast<size_t>(ring[i])]);
        order.push_back(static_cast<int>(i));
    }
    LinkedRing list(order, local.size());
    // The stack is taken from the back, so the reversed order makes the points be tested in ring
    // order.
    list.DropStraightFrom(local, Ring(order.rbegin(), order.rend()), eps);
    Ring out;
    for (size_t i = 0; i < ring.size(); i++)
        if (list.in[i]) out.push_back(ring[i]);
    return out;
}

// A uniform grid over a box with about `count` square cells (so a long thin box gets a long row).
struct GridShape {
    glm::vec2 lo{};
    float cell = 1.0f;
    int nx = 1, ny = 1;

    // A box of 100 by 1 with count 100 gets cells of size 1, hence 101 columns and 2 rows. The
    // lower bound on the size keeps cell above zero for a flat box, and the second limit on cell
    // keeps each axis within 4096 cells.
    GridShape(glm::vec2 boxLo, glm::vec2 boxHi, size_t count) : lo(boxLo) {
        glm::vec2 size = glm::max(boxHi - boxLo, glm::vec2(1e-6f));
        cell = std::sqrt(size.x * size.y / static_cast<float>(std::max<size_t>(1, count)));
        cell = std::max({cell, size.x / 4096.0f, size.y / 4096.0f});
        nx = std::clamp(static_cast<int>(size.x / cell) + 1, 1, 4096);
        ny = std::clamp(static_cast<int>(size.y / cell) + 1, 1, 4096);
    }
    size_t cells() const { return static_cast<size_t>(nx) * static_cast<size_t>(ny); }
    // Positions outside the box land in the border cells, so queries larger than the grid still
    // work.
    std::pair<int, int> XY(glm::vec2 p) const {
        return {std::clamp(static_cast<int>((p.x - lo.x) / cell), 0, nx - 1),
                std::clamp(static_cast<int>((p.y - lo.y) / cell), 0, ny - 1)};
    }
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(nx) + static_cast<size_t>(x);
    }
};

// The first pair of edges (i < j, lowest i then j) that are not neighbours and meet, or
// nothing. Edges are binned into a grid of cells by their bounding boxes, so only edges sharing a
// cell are compared (each pair once, in the first cell they share).
std::optional<std::pair<size_t, size_t>> FirstCrossing(const std::vector<glm::vec2>& pts) {
    // Needs at least one point, since the box starts from pts[0].
    const size_t n = pts.size();
    glm::vec2 lo = pts[0], hi = pts[0];
    for (glm::vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const GridShape grid(lo, hi, n);
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes(n);
    std::vector<std::vector<size_t>> cells(grid.cells());
    for (size_t e = 0; e < n; e++) {
        glm::vec2 a = pts[e], b = pts[(e + 1) % n];
        Box& box = boxes[e];
        auto [x0, y0] = grid.XY(glm::min(a, b));
        auto [x1, y1] = grid.XY(glm::max(a, b));
        box = {x0, y0, x1, y1};
        // An edge goes into every cell its bounding box covers, so two edges that meet share at
        // least the cell of the meeting point.
        for (int y = box.y0; y <= box.y1; y++)
            for (int x = box.x0; x <= box.x1; x++)
                cells[grid.Index(x, y)].push_back(e);
    }
    std::optional<std::pair<size_t, size_t>> first;
    for (size_t c = 0; c < cells.size(); c++) {
        const auto& in = cells[c];
        const int cx = static_cast<int>(c % static_cast<size_t>(grid.nx));
        const int cy = static_cast<int>(c / static_cast<size_t>(grid.nx));
        for (size_t k = 0; k < in.size(); k++)
            for (size_t m = k + 1; m < in.size(); m++) {
                size_t i = std::min(in[k], in[m]), j = std::max(in[k], in[m]);
                // Neighbouring edges share an end and would always be reported; the second test
                // covers the last edge with the first.
                if ((i + 1) % n == j || (j + 1) % n == i) continue;
                // Cells are not visited in edge order, so the search goes on after a hit, but only
                // pairs lower than the best one are tested.
                if (first && std::make_pair(i, j) >= *first) continue;
                const Box &p = boxes[i], &q = boxes[j];
                // Column ranges 2 to 5 and 4 to 7 with row ranges 0 to 1 and 1 to 3 first overlap
                // in cell (4, 1), so the pair is tested only there.
                if (std::max(p.x0, q.x0) != cx || std::max(p.y0, q.y0) != cy) continue;
                if (SegmentsIntersect(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                    first = std::make_pair(i, j);
            }
    }
    return first;
}

// Non-convex points of a ring in a uniform grid, to find quickly those inside a candidate ear.
class PointGrid {
public:
    // The grid is filled once and never updated; visitors have to skip members that no longer
    // matter.
    PointGrid(const std::vector<glm::vec2>& pts, const std::vector<int>& members)
        : shape_(Box(pts, members, true), Box(pts, members, false), members.size()) {
        cells_.resize(shape_.cells());
        for (int v : members) {
            auto [x, y] = shape_.XY(pts[static_cast<size_t>(v)]);
            cells_[shape_.Index(x, y)].push_back(v);
        }
    }
    // Calls visit for every member in the box (and some near it) until it returns false.
    template <typename Visit>
    bool ForEachIn(glm::vec2 boxLo, glm::vec2 boxHi, Visit visit) const {
        auto [x0, y0] = shape_.XY(boxLo);
        auto [x1, y1] = shape_.XY(boxHi);
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                for (int v : cells_[shape_.Index(x, y)])
                    if (!visit(v)) return false;
        // True means no visit stopped the search, which isEar reads as no point blocking the ear.
        return true;
    }

private:
    static glm::vec2 Box(const std::vector<glm::vec2>& pts, const std::vector<int>& members,
                         bool low) {
        glm::vec2 out = members.empty() ? glm::vec2(0.0f) : pts[static_cast<size_t>(members[0])];
        for (int v : members)
            out = low ? glm::min(out, pts[static_cast<size_t>(v)])
                      : glm::max(out, pts[static_cast<size_t>(v)]);
        return out;
    }

    GridShape shape_;
    std::vector<std::vector<int>> cells_;
};

}  // namespace

// The L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) is clipped into four triangles, which merge into
// two four-cornered pieces if maxPoints is 4 or more. With maxPoints 3 the triangles stay as they
// are.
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
    // This is the largest absolute coordinate, not the polygon's size, because float rounding
    // grows with the distance from the origin. An extent of 10 gives dupEps 1e-5 and areaEps 1e-7;
    // areas scale with the square.
    for (glm::vec2 p : polygon)
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    const float dupEps = std::max(1e-6f, extent * 1e-6f);
    const float areaEps = std::max(1e-10f, extent * extent * 1e-9f);

    // Repeated points (including a closing copy of the first).
    std::vector<glm::vec2> pts;
    // Compares with the last point kept, not the previous input point, so a run of tiny steps
    // still yields a point once the steps add up.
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
        // The farthest point from pts[0] gives the longest base line, which makes the test on the
        // other points the least sensitive to rounding.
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
    if (auto crossing = FirstCrossing(pts)) {
        // The numbers count edges in the caller's order, after repeated points were dropped; that
        // is why this check comes before the order is reversed.
        result.error = fmt::format("the polygon's edges {} and {} cross (it must not touch itself)",
                                   crossing->first, crossing->second);
        return result;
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

    // Ear clipping over a linked ring, walking on from the last ear; only non-convex points can
    // lie inside an ear, and those are looked up in a grid.
    std::vector<Ring> pieces;
    // A convex outline stays one piece here even with more than maxPoints corners; the fan step at
    // the end cuts it.
    if (IsConvex(pts, ring, areaEps)) {
        pieces.push_back(ring);
    } else {
        LinkedRing rest(ring, pts.size());
        std::vector<char> reflex(pts.size(), 0);
        Ring reflexPoints;
        for (int v : ring)
            if (rest.Turn(pts, v) <= areaEps) {
                reflex[static_cast<size_t>(v)] = 1;
                reflexPoints.push_back(v);
            }
        const PointGrid grid(pts, reflexPoints);
        auto isEar = [&](int ia, int ib, int ic) {
            glm::vec2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                      c = pts[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= areaEps) return false;  // reflex or straight: not an ear
            return grid.ForEachIn(
                glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), [&](int k) {
                    // Returning true means keep looking. The grid still lists points that were
                    // clipped or have become convex since, and neither can block an ear.
                    if (!rest.in[static_cast<size_t>(k)] || !reflex[static_cast<size_t>(k)])
                        return true;
                    if (k == ia || k == ib || k == ic) return true;
                    glm::vec2 p = pts[static_cast<size_t>(k)];
                    if (p == a || p == b || p == c) return true;
                    return !InTriangle(p, a, b, c);
                });
        };
        int ib = ring[0];
        size_t sinceClip = 0;
        while (rest.size > 3) {
            // Counts failed corners in a row. Once it exceeds the ring size, every remaining
            // corner has been tried since the last cut and another round would change nothing.
            if (sinceClip > rest.size) {
                result.error = "the polygon could not be split into triangles (is it twisted?)";
                return result;
            }
            int ia = rest.prev[static_cast<size_t>(ib)], ic = rest.next[static_cast<size_t>(ib)];
            if (!isEar(ia, ib, ic)) {
                ib = ic;
                sinceClip++;
                continue;
            }
            pieces.push_back({ia, ib, ic});
            rest.Remove(ib);
            // A point dropped here stays a corner of triangles already cut. Their edges to it then
            // find no partner in later pieces, so no merge happens across them.
            rest.DropStraightFrom(pts, {ic, ia}, areaEps);
            // Cutting an ear narrows the corners at ia and ic, so a reflex point can become convex
            // there; flags therefore only need clearing, and only for these two.
            for (int v : {ia, ic})
                if (rest.in[static_cast<size_t>(v)] && rest.Turn(pts, v) > areaEps)
                    reflex[static_cast<size_t>(v)] = 0;
            // Goes on from ia if it survived. Otherwise the links kept by removed points lead
            // forward to the next one still in the ring.
            ib = rest.in[static_cast<size_t>(ia)] ? ia : rest.next[static_cast<size_t>(ib)];
            while (!rest.in[static_cast<size_t>(ib)])
                ib = rest.next[static_cast<size_t>(ib)];
            sinceClip = 0;
        }
        {
            Ring last = rest.From(ib);
            glm::vec2 a = pts[static_cast<size_t>(last[0])], b = pts[static_cast<size_t>(last[1])],
                      c = pts[static_cast<size_t>(last[2])];
            // A last triangle thinner than the tolerance is left out.
            if (Cross(a, b, c) > areaEps) pieces.push_back(last);
        }

        // Merge neighbours across shared diagonals while the union stays convex and small.
        // Every directed edge of a piece is kept in a table, so the piece across an edge u->v is
        // the one with v->u.
        auto key = [](int u, int v) {
            // Puts u in the upper 32 bits and v in the lower, so u->v and v->u get different keys.
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) |
                   static_cast<std::uint32_t>(v);
        };
        std::unordered_map<std::uint64_t, size_t> owner;
        auto setEdges = [&](size_t id, bool add) {
            const Ring& P = pieces[id];
            for (size_t k = 0; k < P.size(); k++) {
                std::uint64_t e = key(P[k], P[(k + 1) % P.size()]);
                if (add)
                    owner[e] = id;
                else if (auto it = owner.find(e); it != owner.end() && it->second == id)
                    owner.erase(it);
            }
        };
        owner.reserve(pieces.size() * 3);
        for (size_t i = 0; i < pieces.size(); i++)
            setEdges(i, true);
        std::vector<char> gone(pieces.size(), 0);
        for (size_t i = 0; i < pieces.size(); i++) {
            bool merged = true;
            // After a merge the grown piece is scanned again from its first edge, since its new
            // edges may allow further merges.
            while (merged && !gone[i]) {
                merged = false;
                const Ring& P = pieces[i];
                for (size_t a = 0; a < P.size() && !merged; a++) {
                    int u = P[a], v = P[(a + 1) % P.size()];
                    auto across = owner.find(key(v, u));
                    if (across == owner.end() || across->second == i) continue;
                    const size_t j = across->second;
                    const Ring& Q = pieces[j];
                    size_t b = 0;
                    // Ends because piece j owns the edge v->u, so v is one of its points.
                    while (Q[b] != v)
                        b++;
                    // Walk P from v around to u, then Q from u around to v (exclusive).
                    Ring U;
                    // With P = 0,1,2 and Q = 0,2,3 the shared edge has u = 2 and v = 0, and U
                    // becomes 0,1,2 followed by 3. Starting Q at k = 2 skips v and u, which P
                    // already supplied.
                    for (size_t k = 0; k < P.size(); k++)
                        U.push_back(P[(a + 1 + k) % P.size()]);
                    for (size_t k = 2; k < Q.size(); k++)
                        U.push_back(Q[(b + k) % Q.size()]);
                    // Joining can leave straight corners at the ends of the shared edge; they go
                    // first so that they do not count against maxPoints.
                    U = DropStraight(pts, U, areaEps);
                    if (static_cast<int>(U.size()) > maxPoints || !IsConvex(pts, U, areaEps))
                        continue;
                    // The old edges must leave the table while both rings are unchanged, because
                    // setEdges reads them from pieces. The absorbed piece is only marked as gone,
                    // which keeps the indices stored in owner right.
                    setEdges(i, false);
                    setEdges(j, false);
                    pieces[i] = std::move(U);
                    gone[j] = 1;
                    setEdges(i, true);
                    merged = true;
                }
            }
        }
        std::vector<Ring> kept;
        for (size_t i = 0; i < pieces.size(); i++)
            if (!gone[i]) kept.push_back(std::move(pieces[i]));
        pieces = std::move(kept);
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
            // Every fan begins at p[0]. Ten points with maxPoints 8 give p0 to p7, then start is 6
            // and the second fan is p0, p7, p8, p9; the two share the edge between p0 and p7.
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
