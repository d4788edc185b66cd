// The offscreen rasteriser must draw exactly the pixels SDL's software renderer draws: the
// pixel tests and screenshots rely on it. Random triangles (flat, gradient, textured; clipped,
// tiny, half-pixel and far outside) are drawn by both and compared pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/SoftwareRaster.h"

using engine::SoftwareRaster;

namespace {

TEST(SoftwareRasterTest, TrianglesMatchSdlsSoftwareRendererPixelForPixel) {
    const int W = 97, H = 71;
    // Both surfaces have the same size and format, and so the same pitch, which lets memcmp
    // compare them as one block.
    SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(ref && mine);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(ref);
    ASSERT_TRUE(r) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);

    const int TW = 13, TH = 9;
    // A fixed seed, so a triangle number in a failure message names the same triangle on the next
    // run.
    std::mt19937 rng(7);
    std::vector<Uint32> texels(TW * TH);
    for (auto& t : texels)
        t = 0xFF000000u | (rng() & 0xFFFFFF);
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, TW, TH);
    SDL_UpdateTexture(tex, nullptr, texels.data(), TW * 4);
    // Textured geometry takes its blend mode from the texture, not from the renderer, so it is set
    // here as well.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);

    SoftwareRaster raster(mine);
    std::uniform_real_distribution<float> pos(-300.0f, 400.0f), uv(0.0f, 1.0f);
    const char* kModes[] = {"flat", "gradient", "textured"};
    int compared = 0;
    // The cases are picked by remainders of 3, 4, 5 and 7. These share no factor, so each
    // combination comes up once in 420 rounds, and 3000 rounds go through them seven times.
    for (int iter = 0; iter < 3000; ++iter) {
        SDL_FillRect(ref, nullptr, 0xFF102030);
        SDL_FillRect(mine, nullptr, 0xFF102030);
        const int mode = iter % 3;
        const bool clip = iter % 4 == 1;
        // Width and height can come out as 0, so empty clips are tried too.
        SDL_Rect c{int(rng() % 40), int(rng() % 30), int(rng() % 60), int(rng() % 50)};
        SDL_RenderSetClipRect(r, clip ? &c : nullptr);
        raster.SetClip(clip ? &c : nullptr);

        SDL_Vertex v[3];
        const float scale = iter % 5 == 0 ? 0.2f : 1.0f;  // small triangles inside the picture
        // At scale 0.2 the range -300 to 400 becomes -60 to 80, and after the shift -20 to 120
        // across and -30 to 110 down.
        for (auto& x : v) {
            x.position = {pos(rng) * scale + (scale < 1 ? 40 : 0),
                          pos(rng) * scale + (scale < 1 ? 30 : 0)};
            // Snaps to whole coordinates, with x moved half a pixel about every other time: 12.7
            // becomes 12 or 12.5.
            if (iter % 7 == 0)
                x.position = {float(int(x.position.x)) + 0.5f * (rng() % 2),
                              float(int(x.position.y))};
            SDL_Color col{Uint8(rng()), Uint8(rng()), Uint8(rng()), 255};
            // Textured triangles get white corners so that SDL does not tint the texels;
            // CopyTriangle takes no colours.
            x.color = mode == 0   ? SDL_Color{200, 100, 50, 255}
                      : mode == 2 ? SDL_Color{255, 255, 255, 255}
                                  : col;
            x.tex_coord = {uv(rng), uv(rng)};
            if (rng() % 4 == 0) x.tex_coord.x = 1.0f;  // the texture's far edge
            if (rng() % 4 == 0) x.tex_coord.y = 0.0f;
        }
        int idx[3] = {0, 1, 2};
        SDL_RenderGeometry(r, mode == 2 ? tex : nullptr, v, 3, idx, 3);
        // SDL queues its drawing. Without the flush, ref could still hold the bare background when
        // compared.
        SDL_RenderFlush(r);

        SoftwareRaster::Point p[3], s[3];
        SoftwareRaster::Rgba cc[3];
        for (int k = 0; k < 3; ++k) {
            SoftwareRaster::Fits(v[k].position.x, v[k].position.y, p[k]);
            cc[k] = {v[k].color.r, v[k].color.g, v[k].color.b, v[k].color.a};
            // A coordinate of 1.0 becomes texel 13, one past the last column, 12.
            s[k] = {int(v[k].tex_coord.x * TW), int(v[k].tex_coord.y * TH)};
        }
        // Triangles whose texels fall outside the texture stay with SDL (it reads past a row).
        if (mode == 2 && !SoftwareRaster::TexelsFit(s[0], s[1], s[2], TW, TH)) continue;
        if (mode == 2)
            raster.CopyTriangle(p[0], p[1], p[2], s[0], s[1], s[2], texels.data(), TW, TH);
        else
            raster.FillTriangle(p[0], p[1], p[2], cc[0], cc[1], cc[2]);
        compared++;
        if (std::memcmp(ref->pixels, mine->pixels, static_cast<size_t>(ref->pitch) * H) != 0) {
            ADD_FAILURE() << "triangle " << iter << " (" << kModes[mode]
                          << (clip ? ", clipped" : "") << ") at (" << v[0].position.x << ","
                          << v[0].position.y << ") (" << v[1].position.x << "," << v[1].position.y
                          << ") (" << v[2].position.x << "," << v[2].position.y
                          << ") differs from SDL";
            // ADD_FAILURE does not end the test, so leaving the loop this way still reaches the
            // clean-up below.
            break;
        }
    }
    // The 2000 flat and gradient triangles are always compared, so this asks for more than 500 of
    // the 1000 textured ones.
    EXPECT_GT(compared, 2500);
    // The texture belongs to the renderer, and the renderer draws into ref, so they go in this
    // order.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ref);
    SDL_FreeSurface(mine);
}

}  // namespace
