#pragma once
// The drawing benchmarks' scene: level-sized, at 1280 x 720 through a camera of size 6 (the
// level camera). 2,000 shapes (rects, ellipses, rounded rects, a tenth of them with procedural
// textures), 200 four-point lines and 50 world-space texts, in several sorting layers.
//
// RawScene is the same scene as a hand-written SDL program draws it: every shape already turned
// into screen-space triangles once (no transforms, no sorting, no visibility), one SDL call per
// primitive (SDL_RenderFillRectF for plain rects, SDL_RenderGeometry for the rest,
// SDL_RenderCopyF for pre-rendered texts), opaque shapes without blending. BuildEngineScene
// makes it of the engine's renderers in a world, for RenderSystem::Render.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FontLocator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"

namespace draw_scene {

using engine::Color;

constexpr int kW = 1280, kH = 720;
constexpr int kShapes = 2000, kLines = 200, kTexts = 50;

struct Item {
    engine::Shape shape;
    glm::vec2 at;
    const char* layer;
};
struct LineItem {
    std::vector<glm::vec2> points;
    Color a, b;
};
struct TextItem {
    std::string text;
    glm::vec2 at;
};
struct SceneData {
    std::vector<Item> shapes;
    std::vector<LineItem> lines;
    std::vector<TextItem> texts;
};

inline const SceneData& Scene() {
    static const SceneData data = [] {
        SceneData d;
        std::uint32_t seed = 12345;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0f;
        };
        const char* layers[] = {"Background", "Ground", "Elements", "Characters", "Effects"};
        for (int i = 0; i < kShapes; ++i) {
            Item it;
            float k = rnd();
            it.shape.kind = k < 0.6f    ? engine::ShapeKind::Rect
                            : k < 0.85f ? engine::ShapeKind::Ellipse
                                        : engine::ShapeKind::RoundedRect;
            it.shape.size = {0.2f + rnd() * 0.6f, 0.2f + rnd() * 0.6f};
            it.shape.fill = Color{rnd(), rnd(), rnd(), 1.0f};
            if (i % 10 == 0)
                it.shape.pattern = {
                    engine::PatternKind::Stripes, it.shape.fill, Color::Black(), 3.0f, 45.0f, 1};
            it.at = {(rnd() - 0.5f) * 21.0f, (rnd() - 0.5f) * 11.8f};
            it.layer = layers[i % 5];
            d.shapes.push_back(it);
        }
        for (int i = 0; i < kLines; ++i) {
            LineItem l;
            glm::vec2 p{(rnd() - 0.5f) * 20.0f, (rnd() - 0.5f) * 11.0f};
            for (int k = 0; k < 4; ++k) {
                l.points.push_back(p);
                p += glm::vec2((rnd() - 0.5f) * 1.5f, (rnd() - 0.5f) * 1.5f);
            }
            l.a = Color{rnd(), rnd(), rnd(), 1};
            l.b = Color{rnd(), rnd(), rnd(), 1};
            d.lines.push_back(l);
        }
        for (int i = 0; i < kTexts; ++i)
            d.texts.push_back(
                {"Gem " + std::to_string(i), {(rnd() - 0.5f) * 19.0f, (rnd() - 0.5f) * 11.0f}});
        return d;
    }();
    return data;
}

constexpr float kLineWidth = 0.05f, kTextSize = 0.3f, kCameraSize = 6.0f;

// Runs frame() once to warm the caches, then once per iteration; sets the "fps" counter and
// returns the wall nanoseconds per frame.
template <typename Frame>
double TimeFrames(benchmark::State& state, Frame&& frame) {
    frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    return std::chrono::duration<double, std::nano>(elapsed).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The scene's primitives prepared for one renderer (textures made on it).
class RawScene {
public:
    // The texts need a font (DejaVu Sans); ok() is false without one.
    explicit RawScene(SDL_Renderer* r) : r_(r) {
        if (!TTF_WasInit()) {
            TTF_Init();
            ownTtf_ = true;
        }
        engine::FontLocator fonts;
        auto file = fonts.Find(false);
        font_ = file ? TTF_OpenFont(file->c_str(), static_cast<int>(kTextSize * 60)) : nullptr;
        Prepare();
    }
    ~RawScene() {
        for (const Text& t : texts)
            SDL_DestroyTexture(t.tex);
        for (const Mesh& m : meshes)
            if (m.tex) SDL_DestroyTexture(m.tex);
        if (font_) TTF_CloseFont(font_);
        if (ownTtf_) TTF_Quit();
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    bool ok() const { return font_ != nullptr; }

    // One frame: clear, every primitive, and the queue run (not presented).
    void Draw() {
        SDL_Renderer* r = r_;
        // Every shape of the scene is opaque: a careful SDL program draws them without
        // blending (SDL's software renderer blends each triangle through a scratch surface).
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 25, 30, 45, 255);
        SDL_RenderClear(r);
        for (const Rect& q : rects) {
            SDL_SetRenderDrawColor(r, q.c.r, q.c.g, q.c.b, q.c.a);
            SDL_RenderFillRectF(r, &q.r);
        }
        for (const Mesh& m : meshes)
            SDL_RenderGeometry(r, m.tex, m.v.data(), static_cast<int>(m.v.size()), m.i.data(),
                               static_cast<int>(m.i.size()));
        for (const Text& t : texts)
            SDL_RenderCopyF(r, t.tex, nullptr, &t.dst);
        SDL_RenderFlush(r);
    }

private:
    struct Rect {
        SDL_FRect r;
        SDL_Color c;
    };
    struct Mesh {
        std::vector<SDL_Vertex> v;
        std::vector<int> i;
        SDL_Texture* tex;
    };
    struct Text {
        SDL_Texture* tex;
        SDL_FRect dst;
    };

    void Prepare() {
        SDL_Renderer* r = r_;
        TTF_Font* font = font_;
        engine::ViewMapping view;
        view.outputSize = {kW, kH};
        view.pixelsPerUnit = kH / (2 * kCameraSize);
        auto sdl = [](Color c) { return SDL_Color{c.r8(), c.g8(), c.b8(), c.a8()}; };
        for (const Item& it : Scene().shapes) {
            if (it.shape.kind == engine::ShapeKind::Rect &&
                it.shape.pattern.kind == engine::PatternKind::None) {
                glm::vec2 lo = view.ToScreen(it.at - it.shape.size * 0.5f);
                glm::vec2 hi = view.ToScreen(it.at + it.shape.size * 0.5f);
                rects.push_back({{lo.x, hi.y, hi.x - lo.x, lo.y - hi.y}, sdl(it.shape.fill)});
                continue;
            }
            engine::ShapeMesh m = engine::ShapeMesh::Build(it.shape);
            Mesh out;
            out.tex = nullptr;
            Color c = it.shape.fill;
            if (it.shape.pattern.kind != engine::PatternKind::None) {
                int w, h;
                engine::ProceduralTexture::SizeFor(m.bounds.size(), w, h);
                auto px = engine::ProceduralTexture::Generate(it.shape.pattern, w, h);
                std::vector<Uint32> argb(static_cast<std::size_t>(w) * h);
                for (std::size_t k = 0; k < argb.size(); ++k)
                    argb[k] = Uint32(px[k * 4 + 3]) << 24 | Uint32(px[k * 4]) << 16 |
                              Uint32(px[k * 4 + 1]) << 8 | px[k * 4 + 2];
                out.tex =
                    SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
                SDL_UpdateTexture(out.tex, nullptr, argb.data(), w * 4);
                SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_NONE);
                c = Color::White();
            }
            for (std::size_t k = 0; k < m.points.size(); ++k) {
                glm::vec2 s = view.ToScreen(it.at + m.points[k]);
                out.v.push_back({{s.x, s.y}, sdl(c), {m.uvs[k].x, m.uvs[k].y}});
            }
            out.i = m.indices;
            meshes.push_back(std::move(out));
        }
        for (const LineItem& l : Scene().lines) {
            Mesh out;
            out.tex = nullptr;
            for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
                glm::vec2 a = view.ToScreen(l.points[k]), b = view.ToScreen(l.points[k + 1]);
                glm::vec2 d = b - a;
                float len = std::hypot(d.x, d.y);
                glm::vec2 n = glm::vec2(-d.y, d.x) / len * (kLineWidth * 30.0f);
                float t0 = k / 3.0f, t1 = (k + 1) / 3.0f;
                SDL_Color c0 = sdl(Color::Lerp(l.a, l.b, t0)), c1 = sdl(Color::Lerp(l.a, l.b, t1));
                int base = static_cast<int>(out.v.size());
                out.v.push_back({{a.x + n.x, a.y + n.y}, c0, {0, 0}});
                out.v.push_back({{b.x + n.x, b.y + n.y}, c1, {0, 0}});
                out.v.push_back({{b.x - n.x, b.y - n.y}, c1, {0, 0}});
                out.v.push_back({{a.x - n.x, a.y - n.y}, c0, {0, 0}});
                out.i.insert(out.i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            meshes.push_back(std::move(out));
        }
        for (const TextItem& t : Scene().texts) {
            if (!font) break;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), {255, 255, 255, 255});
            SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
            glm::vec2 p = view.ToScreen(t.at);
            texts.push_back(
                {tex, {p.x - s->w / 2.0f, p.y - s->h / 2.0f, float(s->w), float(s->h)}});
            SDL_FreeSurface(s);
        }
    }

    SDL_Renderer* r_;
    TTF_Font* font_ = nullptr;
    bool ownTtf_ = false;
    std::vector<Rect> rects;
    std::vector<Mesh> meshes;
    std::vector<Text> texts;
};

// The scene of the engine's renderers, with its camera, in `world`.
inline void BuildEngineScene(engine::World& world) {
    auto& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.size = kCameraSize;
    cam.backgroundColor = Color::Bytes(25, 30, 45);
    world.BeginBuild();
    for (const Item& it : Scene().shapes) {
        auto& go = world.CreateObject("shape");
        go.transform().SetPosition(it.at);
        auto& r = go.AddComponent<engine::ShapeRenderer>();
        r.SetShape(it.shape);
        r.SetSortingLayer(it.layer);
    }
    for (const LineItem& l : Scene().lines) {
        auto& go = world.CreateObject("line");
        auto& r = go.AddComponent<engine::LineRenderer>();
        r.points = l.points;
        r.width = kLineWidth;
        r.SetColors(l.a, l.b);
        r.SetSortingLayer("Effects");
    }
    for (const TextItem& t : Scene().texts) {
        auto& go = world.CreateObject("text");
        go.transform().SetPosition(t.at);
        auto& r = go.AddComponent<engine::TextRenderer>();
        r.text = t.text;
        r.fontSize = kTextSize;
        r.SetSortingLayer("Foreground");
    }
    world.EndBuild();
}

// The engine's scene drawn through `backend` by a RenderSystem, frame after frame (each after
// beforeFrame()); sets the "fps" and "drawn" counters and returns the nanoseconds per frame.
template <typename Before>
double TimeEngineFrames(benchmark::State& state, engine::RenderBackend& backend,
                        Before&& beforeFrame) {
    engine::World world;
    engine::RenderSystem system(world, backend);
    BuildEngineScene(world);
    const double ns = TimeFrames(state, [&] {
        beforeFrame();
        system.Render();
        benchmark::DoNotOptimize(system.lastDrawn());
    });
    state.counters["drawn"] = system.lastDrawn();
    return ns;
}

}  // namespace draw_scene
