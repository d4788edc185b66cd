/*
 * Finds the single run of covered pixels in each row of a triangle by solving three linear
 * inequalities, then hands that run to a callback to fill. Rasterise does the shared geometry,
 * while FillTriangle and CopyTriangle supply callbacks that write one colour, interpolated colours
 * or copied texels. The three edge values double as corner weights that add up to the area, so
 * Channel can carry a corner attribute along the run with divisions only at its start. Vertices
 * are expected in the doubled form Fits makes. A null target draws nothing.
 */
#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kLimit = 4096.0f;

// Twice the signed area of a, b and c, positive when c lies to the right of the direction a to b
// on a y-down surface. For (0,0), (8,0), (0,8) it gives 64, so that order counts as clockwise.
std::int64_t Cross(SoftwareRaster::Point a, SoftwareRaster::Point b, std::int64_t cx,
                   std::int64_t cy) {
    return std::int64_t(b.x - a.x) * (cy - a.y) - std::int64_t(b.y - a.y) * (cx - a.x);
}

// The top-left rule: pixel centres exactly on such an edge are inside.
bool TopLeft(SoftwareRaster::Point a, SoftwareRaster::Point b, bool clockwise) {
    // With clockwise corners the inside is to the right of each edge, so a horizontal edge running
    // right is a top edge and one running up is a left edge. The other winding reverses both
    // tests.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Rectangles that do not overlap give a zero or negative width or height, so callers must test
// both before using the result.
SDL_Rect Intersect(SDL_Rect a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Uint32 Argb(int r, int g, int b, int a) {
    return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b);
}

// Narrows [lo, hi] to the x where w + x * step + bias >= 0.
void Narrow(std::int64_t w, std::int64_t step, int bias, std::int64_t& lo, std::int64_t& hi) {
    if (step > 0) {
        std::int64_t need = -bias - w;
        // Rounds up to the first x that reaches the threshold: w = -20, step = 16, bias = 0 needs
        // 20, so lo becomes 2.
        if (need > 0) lo = std::max(lo, (need + step - 1) / step);
    } else if (step < 0) {
        std::int64_t room = w + bias;
        if (room < 0)
            hi = -1;
        else
            hi = std::min(hi, room / -step);
    } else if (w + bias < 0) {
        hi = -1;
    }
}

// n / d (n >= 0, d > 0) as a quotient and remainder, stepped by a fixed change of n.
struct Channel {
    std::int64_t q, r, dq, dr;
    Channel(std::int64_t n, std::int64_t step, std::int64_t d) : q(n / d), r(n % d) {
        dq = step / d;
        dr = step % d;
        // C++ division truncates toward zero, but the remainder step must lie in [0, d). A step of
        // -7 with d = 4 gives -1 and -3, corrected to dq = -2 and dr = 1.
        if (dr < 0) {
            dr += d;
            --dq;
        }
    }
    void Step(std::int64_t d) {
        q += dq;
        r += dr;
        // Both r and dr are below d, so their sum is below 2d and a single carry is enough.
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

}  // namespace

void SoftwareRaster::SetClip(const SDL_Rect* clip) {
    // Removing the clip only drops the flag; clip() goes on returning the last rectangle.
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

SDL_Rect SoftwareRaster::Bounds() const {
    SDL_Rect all{0, 0, target_->w, target_->h};
    if (!clipped_) return all;
    SDL_Rect r = Intersect(all, clip_);
    if (r.w <= 0 || r.h <= 0) return {0, 0, 0, 0};
    return r;
}

bool SoftwareRaster::Fits(float x, float y, Point& out) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(x > -kLimit && x < kLimit && y > -kLimit && y < kLimit)) return false;
    out = {static_cast<int>(x) * 2, static_cast<int>(y) * 2};
    return true;
}

template <typename Span>
void SoftwareRaster::Rasterise(Point d0, Point d1, Point d2, Span&& span) {
    if (!target_) return;
    std::int64_t area = Cross(d0, d1, d2.x, d2.y);
    // A degenerate triangle covers nothing, and Channel divides by the area.
    if (area == 0) return;

    int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (box.w <= 0 || box.h <= 0) return;
    box = Intersect(box, Bounds());
    if (box.w <= 0 || box.h <= 0) return;

    bool clockwise = area > 0;
    // From here on the area is positive, and sign turns the edge values the same way, so inside
    // means non-negative for either winding.
    if (!clockwise) area = -area;
    std::int64_t sign = clockwise ? 1 : -1;
    // Steps of the three edge values per pixel to the right and per row down.
    std::int64_t dx0 = sign * (d1.y - d2.y) * 2, dx1 = sign * (d2.y - d0.y) * 2,
                 dx2 = sign * (d0.y - d1.y) * 2;
    std::int64_t dy0 = sign * (d2.x - d1.x) * 2, dy1 = sign * (d0.x - d2.x) * 2,
                 dy2 = sign * (d1.x - d0.x) * 2;
    // Pixel centres are odd numbers in doubled coordinates, and moving one pixel changes them by
    // 2, hence the factor 2 in the steps above.
    std::int64_t px = std::int64_t(box.x) * 2 + 1, py = std::int64_t(box.y) * 2 + 1;
    std::int64_t row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py),
                 row2 = sign * Cross(d0, d1, px, py);
    // A bias of -1 turns "at least 0" into "more than 0" for integers, so a centre exactly on an
    // edge shared by two triangles is drawn by one of them only.
    int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;

    auto* base = static_cast<std::uint8_t*>(target_->pixels) +
                 static_cast<std::ptrdiff_t>(box.y) * target_->pitch +
                 static_cast<std::ptrdiff_t>(box.x) * 4;
    for (int y = 0; y < box.h; ++y, row0 += dy0, row1 += dy1, row2 += dy2) {
        std::int64_t lo = 0, hi = box.w - 1;
        // For (0,0), (8,0), (0,8) the first row starts at 48 with step -16 and bias -1, so hi = 47
        // / 16 = 2. Pixel 3 has the value 0, on the edge, and is left out.
        Narrow(row0, dx0, bias0, lo, hi);
        Narrow(row1, dx1, bias1, lo, hi);
        Narrow(row2, dx2, bias2, lo, hi);
        if (lo > hi) continue;
        auto* line =
            reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * target_->pitch);
        // The line pointer starts at the box's left column, so lo and hi count from there; the
        // weights are already moved to lo.
        span(line, lo, hi, row0 + lo * dx0, row1 + lo * dx1, row2 + lo * dx2, dx0, dx1, dx2, area);
    }
}

void SoftwareRaster::FillTriangle(Point d0, Point d1, Point d2, Rgba c0, Rgba c1, Rgba c2) {
    // With equal corners the weighted sum is area * c, so every quotient would be c and stepping
    // can be skipped.
    if (c0 == c1 && c1 == c2) {
        Uint32 solid = Argb(c0.r, c0.g, c0.b, c0.a);
        Rasterise(d0, d1, d2,
                  [solid](Uint32* line, std::int64_t lo, std::int64_t hi, std::int64_t,
                          std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                          std::int64_t) { std::fill(line + lo, line + hi + 1, solid); });
        return;
    }
    // Each channel is (w0 * c0 + w1 * c1 + w2 * c2) / area, truncated; inside the triangle
    // the weights are never negative, so the quotient can be stepped along the span exactly
    // (quotient and remainder) instead of dividing at every pixel.
    Rasterise(d0, d1, d2,
              [&](Uint32* line, std::int64_t lo, std::int64_t hi, std::int64_t w0, std::int64_t w1,
                  std::int64_t w2, std::int64_t dx0, std::int64_t dx1, std::int64_t dx2,
                  std::int64_t area) {
                  // With weights 48, 8, 8, area 64 and reds 255, 0, 0 the start is 12240 / 64 =
                  // 191 remainder 16. A step of -4080 becomes dq = -64, dr = 16, giving 127 at the
                  // next pixel.
                  auto channel = [&](int a, int b, int c) {
                      return Channel(w0 * a + w1 * b + w2 * c, dx0 * a + dx1 * b + dx2 * c, area);
                  };
                  Channel ch[4] = {channel(c0.r, c1.r, c2.r), channel(c0.g, c1.g, c2.g),
                                   channel(c0.b, c1.b, c2.b), channel(c0.a, c1.a, c2.a)};
                  for (std::int64_t x = lo; x <= hi; ++x) {
                      line[x] =
                          Argb(static_cast<int>(ch[0].q & 0xFF), static_cast<int>(ch[1].q & 0xFF),
                               static_cast<int>(ch[2].q & 0xFF), static_cast<int>(ch[3].q & 0xFF));
                      for (Channel& c : ch)
                          c.Step(area);
                  }
              });
}

namespace {

// SDL reads up to the texel at the largest coordinate included: one less there. False when
// a coordinate is then outside the texture.
bool PullIn(SoftwareRaster::Point& s0, SoftwareRaster::Point& s1, SoftwareRaster::Point& s2, int w,
            int h) {
    int maxX = std::max({s0.x, s1.x, s2.x}), minX = std::min({s0.x, s1.x, s2.x});
    int maxY = std::max({s0.y, s1.y, s2.y}), minY = std::min({s0.y, s1.y, s2.y});
    // The extremes are taken before the loop, so lowering one corner does not affect the test for
    // the next. With w = 16, x values 0, 16, 0 become 0, 15, 0 and pass, while 16, 16, 16 stay and
    // are refused.
    for (SoftwareRaster::Point* s : {&s0, &s1, &s2}) {
        if (maxX > minX && s->x == maxX) --s->x;
        if (maxY > minY && s->y == maxY) --s->y;
        if (s->x < 0 || s->y < 0 || s->x >= w || s->y >= h) return false;
    }
    return true;
}

}  // namespace

bool SoftwareRaster::TexelsFit(Point s0, Point s1, Point s2, int w, int h) {
    // The points are copies, so the caller's stay as they were. CopyTriangle pulls in its own and
    // must be given the unaltered ones.
    return PullIn(s0, s1, s2, w, h);
}

bool SoftwareRaster::CopyTriangle(Point d0, Point d1, Point d2, Point s0, Point s1, Point s2,
                                  const Uint32* texels, int w, int h) {
    if (!PullIn(s0, s1, s2, w, h)) return false;
    // The texel is (w0 * s0 + w1 * s1 + w2 * s2) / area on each axis, never negative.
    Rasterise(d0, d1, d2,
              [&](Uint32* line, std::int64_t lo, std::int64_t hi, std::int64_t w0, std::int64_t w1,
                  std::int64_t w2, std::int64_t dx0, std::int64_t dx1, std::int64_t dx2,
                  std::int64_t area) {
                  Channel u(w0 * s0.x + w1 * s1.x + w2 * s2.x, dx0 * s0.x + dx1 * s1.x + dx2 * s2.x,
                            area);
                  Channel v(w0 * s0.y + w1 * s1.y + w2 * s2.y, dx0 * s0.y + dx1 * s1.y + dx2 * s2.y,
                            area);
                  for (std::int64_t x = lo; x <= hi; ++x) {
                      line[x] = texels[v.q * w + u.q];
                      u.Step(area);
                      v.Step(area);
                  }
              });
    // True means the texel coordinates were accepted, even if the clip or a null target left
    // nothing to draw.
    return true;
}

void SoftwareRaster::FillRect(int x, int y, int w, int h, Rgba c) {
    if (!target_ || w <= 0 || h <= 0) return;
    SDL_Rect r = Intersect({x, y, w, h}, Bounds());
    if (r.w <= 0 || r.h <= 0) return;
    Uint32 px = Argb(c.r, c.g, c.b, c.a);
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    for (int row = r.y; row < r.y + r.h; ++row) {
        auto* line =
            reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(row) * target_->pitch);
        std::fill(line + r.x, line + r.x + r.w, px);
    }
}

}  // namespace engine
