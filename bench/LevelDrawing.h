#pragma once
// The drawing benchmarks' shipped levels: a level scene built through the game's own scene table
// (persistent objects, map, level run, HUD), as bench/level_bench builds it, drawn at 1280 x 720
// with its living art (liquids, ground edges, door glows, the world's backdrop).
//
// LevelWorld is the level on a backend, settled for kSettleFrames simulated frames; its Draw()
// is one frame of the game's drawing (RenderSystem::Render: the world, then the UI). DrawList is
// the baseline: every primitive the engine hands the backend for one frame of that level
// (recorded at the backend, with the pixels of every texture it made), prepared for a plain
// SDL renderer and replayed there as a hand-written SDL program would draw it: one
// SDL_RenderFillRectF per rect, one SDL_RenderGeometry per triangle mesh or line, one
// SDL_RenderCopyF per text (rendered once with SDL2_ttf), opaque drawing without blending.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "DrawScene.h"
#include "app/GameScenes.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/render/FontLocator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/home/StartUpScene.h"

namespace level_drawing {

constexpr int kW = 1280, kH = 720;
constexpr int kSettleFrames = 30;  // the level's first half second: its fade-in done

// One level of each world (levelTheme 0..3); the last is the largest shipped level.
constexpr int kLevels[] = {1, 4, 6, 10};

// A shipped level scene on `backend`, as the game builds it, after kSettleFrames frames.
class LevelWorld {
public:
    LevelWorld(engine::RenderBackend& backend, int level)
        : store_(engine::PrefStore::InMemory()), renderer_(world_, backend) {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        engine::Prefs::Use(store_.get());
        engine::Random::Seed(engine::Random::kDefaultSeed);
        game::GameConfig::SetCurrentLevel(level);
        game::GameConfig::SetLevelUnlocked(level - 1);
        game::GameConfig::SetLastestLevel(level - 1);
        app::RegisterGameScenes(world_.scenes());
        game::BuildPersistentObjects(world_);
        loaded_ = world_.LoadSceneNow(game::LevelBuildIndex(level));
        for (int i = 0; loaded_ && i < kSettleFrames; ++i)
            world_.Frame(1.0 / 60.0);
    }
    ~LevelWorld() {
        game::CharacterController::ClearLevelSeams();
        engine::Prefs::Use(nullptr);
    }
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    bool loaded() const { return loaded_; }
    void Draw() { renderer_.Render(); }
    int drawn() const { return renderer_.lastDrawn(); }

private:
    std::unique_ptr<engine::PrefStore> store_;
    engine::World world_;
    engine::RenderSystem renderer_;
    engine::UiSystem ui_{world_};
    bool loaded_ = false;
};

inline SDL_Color ToSdl(engine::Color c) {
    return SDL_Color{c.r8(), c.g8(), c.b8(), c.a8()};
}

// A backend that passes everything to another one and writes down what one frame draws.
class RecordingBackend : public engine::RenderBackend {
public:
    struct Rect {
        SDL_FRect r;
        SDL_Color c;
    };
    struct Mesh {
        engine::TextureId tex = engine::kNoTexture;
        std::vector<SDL_Vertex> v;
        std::vector<int> i;
    };
    struct Text {
        std::string text;
        float size;
        bool bold;
        engine::TextAlign align;
        engine::TextVAlign valign;
        glm::vec2 anchor;
        SDL_Color c;
    };
    struct Clip {
        bool on;
        SDL_Rect r;
    };
    using Op = std::variant<Rect, Mesh, Text, Clip>;
    struct Image {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;  // or, for a file, empty and:
        std::string path;
    };

    explicit RecordingBackend(engine::RenderBackend& inner) : inner_(inner) {}

    bool recording = false;
    SDL_Color clear{};
    std::vector<Op> ops;
    std::map<engine::TextureId, Image> images;

    bool headless() const override { return inner_.headless(); }
    glm::ivec2 outputSize() const override { return inner_.outputSize(); }
    void BeginFrame(engine::Color c) override {
        if (recording) clear = ToSdl(c), ops.clear(), clips_.clear();
        inner_.BeginFrame(c);
    }
    void EndFrame() override { inner_.EndFrame(); }
    void FillRect(const engine::UiRect& r, engine::Color c) override {
        if (recording) ops.push_back(Rect{{r.x, r.y, r.w, r.h}, ToSdl(c)});
        inner_.FillRect(r, c);
    }
    void DrawRectOutline(const engine::UiRect& r, engine::Color c, float width) override {
        const float w = std::clamp(width, 0.0f, std::min(r.w, r.h) * 0.5f);
        if (recording && w > 0) {
            const SDL_Color s = ToSdl(c);
            ops.push_back(Rect{{r.x, r.y, r.w, w}, s});
            ops.push_back(Rect{{r.x, r.y + r.h - w, r.w, w}, s});
            ops.push_back(Rect{{r.x, r.y + w, w, r.h - 2 * w}, s});
            ops.push_back(Rect{{r.x + r.w - w, r.y + w, w, r.h - 2 * w}, s});
        }
        inner_.DrawRectOutline(r, c, width);
    }
    void DrawGeometry(engine::TextureId tex, const engine::Vertex* v, int n, const int* idx,
                      int ni) override {
        if (recording && n > 0) {
            Mesh m;
            m.tex = tex;
            for (int k = 0; k < n; ++k)
                m.v.push_back({{v[k].position.x, v[k].position.y},
                               ToSdl(v[k].color),
                               {v[k].uv.x, v[k].uv.y}});
            if (idx) m.i.assign(idx, idx + ni);
            ops.emplace_back(std::move(m));
        }
        inner_.DrawGeometry(tex, v, n, idx, ni);
    }
    using RenderBackend::DrawGeometry;
    void DrawLine(glm::vec2 a, glm::vec2 b, float width, engine::Color ca,
                  engine::Color cb) override {
        const glm::vec2 d = b - a;
        const float len = std::hypot(d.x, d.y);
        if (recording && len > 0) {
            const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (std::max(width, 1.0f) * 0.5f);
            const SDL_Color c0 = ToSdl(ca), c1 = ToSdl(cb);
            Mesh m;
            m.tex = engine::kNoTexture;
            m.v = {{{a.x + n.x, a.y + n.y}, c0, {0, 0}},
                   {{b.x + n.x, b.y + n.y}, c1, {0, 0}},
                   {{b.x - n.x, b.y - n.y}, c1, {0, 0}},
                   {{a.x - n.x, a.y - n.y}, c0, {0, 0}}};
            m.i = {0, 1, 2, 0, 2, 3};
            ops.emplace_back(std::move(m));
        }
        inner_.DrawLine(a, b, width, ca, cb);
    }
    using RenderBackend::DrawLine;
    void DrawText(std::string_view text, glm::vec2 anchor, const engine::TextStyle& s) override {
        if (recording && !text.empty() && s.size >= 1.0f && s.color.a > 0)
            ops.push_back(
                Text{std::string(text), s.size, s.bold, s.align, s.valign, anchor, ToSdl(s.color)});
        inner_.DrawText(text, anchor, s);
    }
    glm::vec2 MeasureText(std::string_view text, const engine::TextStyle& s) override {
        return inner_.MeasureText(text, s);
    }
    const std::string& fontError() const override { return inner_.fontError(); }
    void PushClipRect(const engine::UiRect& r) override {
        clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
        RecordClip();
        inner_.PushClipRect(r);
    }
    void PopClipRect() override {
        if (!clips_.empty()) clips_.pop_back();
        RecordClip();
        inner_.PopClipRect();
    }
    engine::TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override {
        const engine::TextureId id = inner_.CreateTexture(w, h, rgba);
        if (id != engine::kNoTexture)
            images[id] = {w, h, std::vector<std::uint8_t>(rgba, rgba + std::size_t(w) * h * 4), {}};
        return id;
    }
    engine::TextureId LoadTexture(const std::string& path) override {
        const engine::TextureId id = inner_.LoadTexture(path);
        if (id != engine::kNoTexture) images[id] = {0, 0, {}, path};
        return id;
    }
    void DestroyTexture(engine::TextureId t) override { inner_.DestroyTexture(t); }
    glm::ivec2 textureSize(engine::TextureId t) const override { return inner_.textureSize(t); }

private:
    void RecordClip() {
        if (!recording) return;
        if (clips_.empty()) {
            ops.emplace_back(std::in_place_type<Clip>, false, SDL_Rect{});
            return;
        }
        const engine::UiRect& r = clips_.back();
        SDL_Rect rect{int(std::floor(r.x)), int(std::floor(r.y)),
                      int(std::ceil(r.x + r.w) - std::floor(r.x)),
                      int(std::ceil(r.y + r.h) - std::floor(r.y))};
        if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
        ops.emplace_back(std::in_place_type<Clip>, true, rect);
    }

    engine::RenderBackend& inner_;
    std::vector<engine::UiRect> clips_;
};

// One recorded frame of a level, ready to replay on a plain SDL renderer.
class DrawList {
public:
    // Records one frame of `level` drawn by the engine on `recordOn` (an offscreen SdlBackend of
    // the benchmark's size, used only while the list is made); ok() is false when the level does
    // not load.
    DrawList(engine::RenderBackend& recordOn, int level) {
        RecordingBackend recorder(recordOn);
        LevelWorld w(recorder, level);
        if (!w.loaded()) return;
        recorder.recording = true;
        w.Draw();
        clear_ = recorder.clear;
        ops_ = std::move(recorder.ops);
        images_ = std::move(recorder.images);
        recorded_ = true;
    }
    ~DrawList() { Release(); }
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    bool ok() const { return recorded_; }
    std::size_t primitives() const { return ops_.size(); }

    // Makes the textures and the texts of the frame on `r` (replacing any made before).
    void Prepare(SDL_Renderer* r) {
        Release();
        r_ = r;
        if (!TTF_WasInit()) {
            TTF_Init();
            ownTtf_ = true;
        }
        engine::FontLocator fonts;
        for (const auto& op : ops_) {
            if (const auto* m = std::get_if<RecordingBackend::Mesh>(&op)) {
                bool opaque = true;
                for (const SDL_Vertex& v : m->v)
                    opaque = opaque && v.color.a == 255;
                SDL_Texture* tex = m->tex ? Texture(m->tex, opaque) : nullptr;
                if (m->tex && !tex) opaque = false;  // its pixels are not opaque
                steps_.push_back({Step::Mesh, &op, tex, opaque, {}});
            } else if (const auto* t = std::get_if<RecordingBackend::Text>(&op)) {
                Step s{Step::Text, &op, TextTexture(*t, fonts), false, {}};
                if (s.tex) {
                    int w = 0, h = 0;
                    SDL_QueryTexture(s.tex, nullptr, nullptr, &w, &h);
                    float x = t->anchor.x, y = t->anchor.y;
                    if (t->align == engine::TextAlign::Center) x -= w * 0.5f;
                    if (t->align == engine::TextAlign::Right) x -= w;
                    if (t->valign == engine::TextVAlign::Middle) y -= h * 0.5f;
                    if (t->valign == engine::TextVAlign::Bottom) y -= h;
                    s.dst = {std::round(x), std::round(y), float(w), float(h)};
                    steps_.push_back(s);
                }
            } else if (const auto* q = std::get_if<RecordingBackend::Rect>(&op)) {
                steps_.push_back({Step::Rect, &op, nullptr, q->c.a == 255, {}});
            } else {
                steps_.push_back({Step::Clip, &op, nullptr, false, {}});
            }
        }
    }

    // One frame: clear, every primitive, and the queue run (not presented).
    void Draw() {
        SDL_Renderer* r = r_;
        SDL_RenderSetClipRect(r, nullptr);
        const SDL_Color c = clear_;
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderClear(r);
        for (const Step& s : steps_) {
            switch (s.kind) {
                case Step::Rect: {
                    const auto& q = std::get<RecordingBackend::Rect>(*s.op);
                    SDL_SetRenderDrawBlendMode(r,
                                               s.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, q.c.r, q.c.g, q.c.b, q.c.a);
                    SDL_RenderFillRectF(r, &q.r);
                    break;
                }
                case Step::Mesh: {
                    const auto& m = std::get<RecordingBackend::Mesh>(*s.op);
                    if (!s.tex)
                        SDL_SetRenderDrawBlendMode(
                            r, s.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderGeometry(r, s.tex, m.v.data(), int(m.v.size()),
                                       m.i.empty() ? nullptr : m.i.data(), int(m.i.size()));
                    break;
                }
                case Step::Text: {
                    const auto& t = std::get<RecordingBackend::Text>(*s.op);
                    SDL_SetTextureColorMod(s.tex, t.c.r, t.c.g, t.c.b);
                    SDL_SetTextureAlphaMod(s.tex, t.c.a);
                    SDL_RenderCopyF(r, s.tex, nullptr, &s.dst);
                    break;
                }
                case Step::Clip: {
                    const auto& k = std::get<RecordingBackend::Clip>(*s.op);
                    SDL_RenderSetClipRect(r, k.on ? &k.r : nullptr);
                    break;
                }
            }
        }
        SDL_RenderFlush(r);
    }

private:
    struct Step {
        enum Kind { Rect, Mesh, Text, Clip } kind;
        const RecordingBackend::Op* op;
        SDL_Texture* tex;
        bool opaque;
        SDL_FRect dst;
    };

    // The texture `id` on the renderer: without blending when asked and its pixels are all
    // opaque; nullptr for an opaque request of a translucent texture (the caller blends).
    SDL_Texture* Texture(engine::TextureId id, bool opaque) {
        auto [it, fresh] = textures_.try_emplace(id);
        Made& made = it->second;
        if (fresh) {
            auto image = images_.find(id);
            if (image == images_.end()) return nullptr;
            SDL_Surface* s = nullptr;
            const auto& img = image->second;
            if (img.path.empty())
                s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()),
                                                       img.w, img.h, 32, img.w * 4,
                                                       SDL_PIXELFORMAT_RGBA32);
            else
                s = IMG_Load(img.path.c_str());
            if (!s) return nullptr;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (!rgba) return nullptr;
            made.opaque = true;
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x)
                    made.opaque =
                        made.opaque && static_cast<const std::uint8_t*>(
                                           rgba->pixels)[y * rgba->pitch + x * 4 + 3] == 255;
            made.blended = SDL_CreateTextureFromSurface(r_, rgba);
            if (made.blended) SDL_SetTextureBlendMode(made.blended, SDL_BLENDMODE_BLEND);
            if (made.opaque) {
                made.plain = SDL_CreateTextureFromSurface(r_, rgba);
                if (made.plain) SDL_SetTextureBlendMode(made.plain, SDL_BLENDMODE_NONE);
            }
            SDL_FreeSurface(rgba);
        }
        return opaque && made.plain ? made.plain : made.blended;
    }

    SDL_Texture* TextTexture(const RecordingBackend::Text& t, engine::FontLocator& fonts) {
        const int px = static_cast<int>(std::lround(t.size));
        auto& font = fonts_[{px, t.bold}];
        if (!font) {
            auto file = fonts.Find(t.bold);
            font = file ? TTF_OpenFont(file->c_str(), px) : nullptr;
            if (!font) return nullptr;
        }
        const bool lines = t.text.find('\n') != std::string::npos;
        TTF_SetFontWrappedAlign(font,
                                !lines                                 ? TTF_WRAPPED_ALIGN_LEFT
                                : t.align == engine::TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                : t.align == engine::TextAlign::Right  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), {255, 255, 255, 255}, 0);
        if (!s) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        texts_.push_back(tex);
        return tex;
    }

public:
    // Drops what Prepare made (before its renderer goes).
    void Release() {
        for (auto& [id, m] : textures_) {
            if (m.plain) SDL_DestroyTexture(m.plain);
            if (m.blended) SDL_DestroyTexture(m.blended);
        }
        textures_.clear();
        for (SDL_Texture* t : texts_)
            if (t) SDL_DestroyTexture(t);
        texts_.clear();
        for (auto& [key, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
        steps_.clear();
        if (ownTtf_) TTF_Quit();
        ownTtf_ = false;
    }

private:
    struct Made {
        SDL_Texture* plain = nullptr;    // no blending, for opaque pixels
        SDL_Texture* blended = nullptr;  // alpha blending
        bool opaque = false;
    };

    SDL_Color clear_{};
    std::vector<RecordingBackend::Op> ops_;
    std::map<engine::TextureId, RecordingBackend::Image> images_;
    bool recorded_ = false;
    SDL_Renderer* r_ = nullptr;
    bool ownTtf_ = false;
    std::vector<Step> steps_;
    std::map<engine::TextureId, Made> textures_;
    std::vector<SDL_Texture*> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// The frame of level state.range(0) recorded on an offscreen backend, which is kept in *keep
// when asked (it holds the engine's picture of the frame); nullptr, the benchmark skipped, when
// SDL cannot draw offscreen or the level does not load.
inline std::unique_ptr<DrawList> RecordLevel(benchmark::State& state,
                                             std::unique_ptr<engine::SdlBackend>* keep = nullptr) {
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto list = std::make_unique<DrawList>(*backend, static_cast<int>(state.range(0)));
    if (!list->ok()) {
        state.SkipWithError("the level scene did not load");
        return nullptr;
    }
    if (keep) *keep = std::move(backend);
    return list;
}

// Level state.range(0) drawn by the engine through `backend`, frame after frame (each after
// beforeFrame()); sets the "fps" and "drawn" counters, and "vs_raw" over rawNs when that is
// known (above 0).
template <typename Before>
void TimeLevelFrames(benchmark::State& state, engine::RenderBackend& backend, double rawNs,
                     Before&& beforeFrame) {
    LevelWorld world(backend, static_cast<int>(state.range(0)));
    if (!world.loaded()) {
        state.SkipWithError("the level scene did not load");
        return;
    }
    const double ns = draw_scene::TimeFrames(state, [&] {
        beforeFrame();
        world.Draw();
    });
    state.counters["drawn"] = world.drawn();
    if (rawNs > 0) state.counters["vs_raw"] = ns / rawNs;
}

// One level of each world as the benchmark's argument.
inline void Levels(benchmark::internal::Benchmark* b) {
    for (int level : kLevels)
        b->Arg(level);
}

}  // namespace level_drawing
