// Drawing into a window gives the pixels drawing offscreen gives: the same draw list (opaque and
// translucent rects, outlines, vertex-coloured and textured meshes, tinted textures, lines,
// text, clip rects, shapes past the edges) through SdlBackend::CreateForWindow on SDL's
// offscreen video driver and through CreateOffscreen. SDL's software renderer in a window draws
// with the same rasteriser, so its pixels are exact; a GL renderer, where the machine has one,
// rasterises edges its own way and is held to a tolerance.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SdlBackend.h"

namespace {

using engine::Color;
using engine::Vertex;

constexpr int kW = 160, kH = 120;

// Two textures (an opaque checker, a translucent gradient) and one frame drawn with them.
void DrawFrame(engine::SdlBackend& b) {
    std::vector<std::uint8_t> checker(8 * 8 * 4), fade(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        const bool on = ((i % 8) + (i / 8)) % 2 == 0;
        checker[i * 4 + 0] = on ? 250 : 20;
        checker[i * 4 + 1] = on ? 200 : 40;
        checker[i * 4 + 2] = on ? 30 : 90;
        checker[i * 4 + 3] = 255;
        fade[i * 4 + 0] = 255;
        fade[i * 4 + 1] = static_cast<std::uint8_t>(i * 4);
        fade[i * 4 + 2] = 0;
        fade[i * 4 + 3] = static_cast<std::uint8_t>(i * 4);
    }
    const engine::TextureId opaque = b.CreateTexture(8, 8, checker.data());
    const engine::TextureId translucent = b.CreateTexture(8, 8, fade.data());
    ASSERT_NE(opaque, engine::kNoTexture);
    ASSERT_NE(translucent, engine::kNoTexture);
    auto quad = [](float x, float y, float w, float h, Color c) {
        return std::vector<Vertex>{{{x, y}, c, {0, 0}},
                                   {{x + w, y}, c, {1, 0}},
                                   {{x + w, y + h}, c, {1, 1}},
                                   {{x, y + h}, c, {0, 1}}};
    };
    const std::vector<int> twoTriangles{0, 1, 2, 0, 2, 3};

    b.BeginFrame(Color::Bytes(10, 20, 30));
    b.FillRect({5.5f, 4.25f, 40, 30}, Color::Bytes(200, 60, 60));
    b.FillRect({-20, 90, 60, 60}, Color::Bytes(60, 200, 60));  // past the edges
    b.DrawRectOutline({50, 5, 40, 30}, Color::Bytes(240, 240, 240), 3);
    b.DrawGeometry(engine::kNoTexture, {{{100, 10}, Color::Red(), {}},
                                        {{150, 30}, Color::Green(), {}},
                                        {{110, 60}, Color::Blue(), {}}});
    b.DrawGeometry(opaque, quad(10, 45, 33.3f, 27.7f, Color::White()), twoTriangles);
    b.DrawGeometry(opaque, {{{50, 45}, Color::White(), {0, 0}},
                            {{90, 50}, Color::White(), {1, 0.2f}},
                            {{60, 85}, Color::White(), {0.3f, 1}}});
    b.DrawGeometry(opaque, quad(95, 65, 30, 20, Color::Bytes(128, 255, 128)), twoTriangles);
    b.DrawGeometry(translucent, quad(20, 60, 50, 40, Color::White()), twoTriangles);
    b.FillRect({30, 20, 50, 50}, Color{0.2f, 0.4f, 1.0f, 0.5f});
    b.DrawLine({0, 110}, {160, 70}, 4, Color::Bytes(255, 255, 0), Color::Bytes(0, 255, 255));
    b.PushClipRect({100, 80, 40, 30});
    b.FillRect({90, 70, 60, 60}, Color::Bytes(90, 30, 160));
    b.DrawText("Frost", {102, 82}, {14.0f, Color::White()});
    b.PopClipRect();
}

struct Compared {
    int differing = 0;  // pixels with a channel off by more than the tolerance
    int worst = 0;
};

Compared Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                 int tolerance) {
    Compared out;
    for (std::size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
        int off = 0;
        for (int c = 0; c < 3; ++c)  // a window has no alpha of its own
            off = std::max(off, std::abs(int(a[p + c]) - int(b[p + c])));
        out.worst = std::max(out.worst, off);
        if (off > tolerance) ++out.differing;
    }
    return out;
}

TEST(WindowDraw, AWindowGetsTheOffscreenPixels) {
    engine::LogCapture quiet;
    std::vector<std::uint8_t> expected;
    {
        std::string error;
        auto offscreen = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
        ASSERT_TRUE(offscreen) << error;
        DrawFrame(*offscreen);
        expected = offscreen->ReadPixels();
        offscreen->EndFrame();
    }
    struct Case {
        const char* driver;
        bool exact;  // the rasteriser draws: every pixel the same
    };
    std::vector<Case> cases{{"software", true}};
#ifndef __SANITIZE_ADDRESS__
    // Mesa's GL drivers keep allocations past their unloading, which LeakSanitizer reports as
    // leaks: the GL rows run in the plain build only.
    cases.insert(cases.end(), {{"opengl", false}, {"opengles2", false}});
#endif
    for (const Case& c : cases) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.driver);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const Uint32 flags = c.exact ? 0 : SDL_WINDOW_OPENGL;
        SDL_Window* window = SDL_CreateWindow("draw", 0, 0, kW, kH, flags);
        std::unique_ptr<engine::SdlBackend> backend;
        std::string error;
        if (window) backend = engine::SdlBackend::CreateForWindow(window, false, &error);
        SDL_RendererInfo info{};
        if (backend) SDL_GetRendererInfo(backend->renderer(), &info);
        if (!c.exact && (!backend || std::string(info.name) != c.driver)) {
            // No GL on this machine's offscreen driver: nothing to compare.
            backend.reset();
            if (window) SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            continue;
        }
        ASSERT_TRUE(window) << SDL_GetError();
        ASSERT_TRUE(backend) << error;
        EXPECT_EQ(backend->software(), c.exact) << c.driver;
        EXPECT_EQ(backend->outputSize(), glm::ivec2(kW, kH));
        DrawFrame(*backend);
        const std::vector<std::uint8_t> got = backend->ReadPixels();
        backend->EndFrame();
        ASSERT_EQ(got.size(), expected.size()) << c.driver;
        const Compared d = Compare(got, expected, c.exact ? 0 : 8);
        if (c.exact)
            EXPECT_EQ(d.differing, 0) << c.driver << ": worst difference " << d.worst;
        else  // edges and texel sampling differ, the picture does not
            EXPECT_LT(d.differing, kW * kH / 20) << c.driver << ": worst difference " << d.worst;
        backend.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

}  // namespace
