#pragma once
// Opaque triangles (flat, vertex-coloured or copying texels) and rects written straight into
// an ARGB8888 memory surface, with the same pixels as SDL2's software renderer (so offscreen
// images do not change), but a span per row instead of a coverage test per pixel of the
// triangle's bounding box, and colours and texel coordinates stepped along the span instead
// of divided out at every pixel.
//
// The rules followed are SDL's: a vertex is truncated to a whole pixel and doubled (one bit
// of fixed point); a pixel is inside when its centre passes the three edge tests with the
// top-left bias; the triangle's box is the box of its fixed-point vertices shifted back to
// pixels (its width and height from the difference, so the last column or row may be left
// out exactly as SDL leaves it); colours between vertices are interpolated with the same
// integer weights, truncated; texels likewise, nearest. Nothing is blended: the pixels are
// overwritten, alpha included.
//
// Coordinates beyond +-4096 pixels are refused (Fits), so the integer arithmetic cannot
// overflow; callers draw those through SDL.
#include <SDL.h>

#include <cstdint>

namespace engine {

class SoftwareRaster {
public:
    // A point in SDL's fixed point: whole pixels times two.
    struct Point {
        int x = 0, y = 0;
    };
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };

    explicit SoftwareRaster(SDL_Surface* target = nullptr) : target_(target) {}
    void SetTarget(SDL_Surface* target) { target_ = target; }
    const SDL_Surface* target() const { return target_; }
    // Drawing is limited to the clip (and the surface); nullptr removes it.
    void SetClip(const SDL_Rect* clip);
    const SDL_Rect& clip() const { return clip_; }

    // The fixed-point point SDL makes of a vertex position; false when it is too far away
    // (or not a number) for this rasteriser.
    static bool Fits(float x, float y, Point& out);

    void FillTriangle(Point p0, Point p1, Point p2, Rgba c0, Rgba c1, Rgba c2);
    // True when CopyTriangle can draw a triangle with those texel coordinates: SDL reads up
    // to the texel at the largest coordinate, less one where the triangle spans more than
    // one texel; one outside the texture (e.g. u = 1 at all three corners) is refused.
    static bool TexelsFit(Point s0, Point s1, Point s2, int w, int h);
    // A triangle copying texels (ARGB8888, w x h, rows of w) unchanged, nearest texel: what SDL
    // does for an opaque texture without blending or colour modulation. s0..s2 are texel
    // coordinates, SDL's truncated uv * size; false (nothing drawn) unless TexelsFit.
    bool CopyTriangle(Point p0, Point p1, Point p2, Point s0, Point s1, Point s2,
                      const Uint32* texels, int w, int h);
    // Pixels x..x+w-1, y..y+h-1 (clipped).
    void FillRect(int x, int y, int w, int h, Rgba c);

private:
    SDL_Surface* target_ = nullptr;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipped_ = false;
    SDL_Rect Bounds() const;
    // What both triangle fills share: the box, the edge values and the covered span of
    // each row, handed to span(y, lo, hi, w0, w1, w2, dx0, dx1, dx2, area) per row.
    template <typename Span>
    void Rasterise(Point d0, Point d1, Point d2, Span&& span);
};

}  // namespace engine
