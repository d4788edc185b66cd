/*
 * Turns a Pattern into RGBA pixels and keeps the textures made from them in the backend's cache.
 * Get picks a pixel size, builds a key from pattern and size, and only on a cache miss runs
 * Generate, creates the texture and stores its id. Generate computes each pixel from its
 * coordinates and the pattern alone, with Hash in place of a random source, so earlier calls
 * cannot change the result.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// Mixes cell and seed into a repeatable value from 0 to 1, both included. The arithmetic is
// unsigned, so negative cells and large seeds wrap instead of overflowing.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Blends the hashes of the four surrounding cell corners. The curve f * f * (3 - 2 * f) is flat at
// both ends, so cells meet without a crease: 0.25 becomes 0.15625.
float ValueNoise(float x, float y, int seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// The seed of the second noise layer (wrapping, so that any seed has one).
int NextSeed(int seed) {
    return static_cast<int>(static_cast<std::uint32_t>(seed) + 7u);
}

}  // namespace

void ProceduralTexture::SizeFor(glm::vec2 worldSize, int& width, int& height) {
    // Clamped before the conversion, so that a huge (or infinite) size is 256 pixels.
    width = static_cast<int>(std::lround(std::clamp(worldSize.x * 64, 8.0f, 256.0f)));
    height = static_cast<int>(std::lround(std::clamp(worldSize.y * 64, 8.0f, 256.0f)));
}

std::vector<std::uint8_t> ProceduralTexture::Generate(const Pattern& p, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    float rad = p.angle * 3.14159265f / 180.0f;
    float ca = std::cos(rad), sa = std::sin(rad);
    // More than kMaxScale bands or cells across a texture of at most 256 pixels look alike;
    // the cap keeps every cell number far inside an int.
    constexpr float kMaxScale = 1000.0f;
    float scale = std::clamp(p.scale, 0.01f, kMaxScale);
    // Multiplying v by this gives both axes one unit, so checker cells are square: 128 x 64 pixels
    // at scale 4 give 4 cells across and 2 up, each 32 pixels wide.
    float aspect = static_cast<float>(height) / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f) / width;
            float v = 1.0f - (y + 0.5f) / height;  // 0 at the bottom
            Color c = p.a;
            switch (p.kind) {
                case PatternKind::None:
                    break;
                case PatternKind::Stripes: {
                    // Scale counts pairs of bands: at angle 0 and scale 4, t runs from 0 to 8.
                    // Some angles make t negative; floor keeps the bands around 0 equally wide.
                    float t = (u * ca + v * aspect * sa) * scale * 2;
                    c = (static_cast<int>(std::floor(t)) & 1) ? p.b : p.a;
                    break;
                }
                case PatternKind::Checker: {
                    int cx = static_cast<int>(std::floor(u * scale));
                    int cy = static_cast<int>(std::floor(v * aspect * scale));
                    c = ((cx + cy) & 1) ? p.b : p.a;
                    break;
                }
                case PatternKind::Gradient: {
                    float t = (u - 0.5f) * ca + (v - 0.5f) * sa;
                    // The largest value t can reach, at a corner, so the blend spans a to b at any
                    // angle. At 45 degrees it is about 0.707.
                    float span = (std::abs(ca) + std::abs(sa)) * 0.5f;
                    c = Color::Lerp(p.a, p.b, std::clamp(t / span * 0.5f + 0.5f, 0.0f, 1.0f));
                    break;
                }
                case PatternKind::Noise: {
                    // The weights add up to 1, which keeps n within 0..1.
                    float n =
                        ValueNoise(u * scale, v * aspect * scale, p.seed) * 0.65f +
                        ValueNoise(u * scale * 2.7f, v * aspect * scale * 2.7f, NextSeed(p.seed)) *
                            0.35f;
                    c = Color::Lerp(p.a, p.b, n);
                    break;
                }
                case PatternKind::Bricks: {
                    float rows = scale;
                    float ry = v * rows;
                    int row = static_cast<int>(std::floor(ry));
                    float brickW = 2.0f / (aspect * rows);  // bricks twice as wide as tall
                    float bx = u / brickW + (row & 1) * 0.5f;
                    int col = static_cast<int>(std::floor(bx));
                    float fy = ry - row, fx = bx - col;
                    float mortarY = 0.08f, mortarX = 0.04f;
                    if (fy < mortarY || fx < mortarX) {
                        c = p.b;
                    } else {
                        // Hashed by brick, not by pixel, so each brick has one even shade between
                        // 0.88 and 1 times colour a.
                        float shade = 0.88f + 0.12f * Hash(col, row, p.seed);
                        c = {p.a.r * shade, p.a.g * shade, p.a.b * shade, p.a.a};
                    }
                    break;
                }
            }
            std::uint8_t* o = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            o[0] = c.r8();
            o[1] = c.g8();
            o[2] = c.b8();
            o[3] = c.a8();
        }
    }
    return px;
}

TextureId ProceduralTexture::Get(RenderBackend& backend, const Pattern& p, glm::vec2 worldSize) {
    if (p.kind == PatternKind::None) return kNoTexture;
    int w = 0, h = 0;
    SizeFor(worldSize, w, h);
    // Uses the pixel size, not the world size: widths of 5 and 10 units both clamp to 256 and can
    // share a texture. A new Pattern field that changes pixels must join the key.
    std::string key =
        fmt::format("pattern:{}:{:02x}{:02x}{:02x}{:02x}:{:02x}{:02x}{:02x}{:02x}:{}:{}:{}:{}x{}",
                    static_cast<int>(p.kind), p.a.r8(), p.a.g8(), p.a.b8(), p.a.a8(), p.b.r8(),
                    p.b.g8(), p.b.b8(), p.b.a8(), p.scale, p.angle, p.seed, w, h);
    if (const TextureId* id = backend.FindCachedTexture(key)) return *id;
    auto px = Generate(p, w, h);
    TextureId id = backend.CreateTexture(w, h, px.data());
    backend.CacheTexture(key, id);
    return id;
}

}  // namespace engine
