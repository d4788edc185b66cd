// The light beams' frame cost through the engine against the same ray casts made directly on
// Box2D.
//
// Both sides hold the same 300 static box colliders: 10 pairs of facing mirrors (tag "guong"),
// one pair per corridor, and 280 blocks in rows between the corridors. Each corridor has a beam
// that starts between its mirrors heading right and a little up, so it bounces to the
// reflection cap (10: 11 hits and 12 casts a beam, 120 casts a frame).
//
// RawBox2DRays is the baseline: the same rays as b2World::RayCast with a closest-hit callback,
// reflected the same way. EngineBeams is the frame's work of the 10 real game::tia components in
// a World (each one's Cast: the casts through Physics2D, the corners, the line's points). The
// "vs_raw" counter is the engine's time per frame divided by the baseline's (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/elements/BeamTrace.h"
#include "game/elements/tia.h"

namespace {

constexpr int kBeams = 10;
constexpr int kBlocks = 280;
constexpr int kFrames = 2000;
constexpr float kCorridor = 6.0f;  // corridor spacing in y
constexpr float kMirrorX = 3.0f;
constexpr float kDistance = 100.0f;
constexpr int kMaxReflections = 10;

double g_rawNsPerFrame = 0.0;

struct Box {
    glm::vec2 at, size;
    bool mirror;
};

// The scene: each corridor's two mirrors, then the blocks in rows between corridors.
std::vector<Box> Scene() {
    std::vector<Box> boxes;
    for (int i = 0; i < kBeams; ++i) {
        const float y = static_cast<float>(i) * kCorridor;
        boxes.push_back({{-kMirrorX, y}, {0.2f, 4.0f}, true});
        boxes.push_back({{kMirrorX, y}, {0.2f, 4.0f}, true});
    }
    for (int b = 0; b < kBlocks; ++b) {
        const int row = b / 28, col = b % 28;
        boxes.push_back({{-27.0f + 2.0f * static_cast<float>(col),
                          static_cast<float>(row) * kCorridor + kCorridor * 0.5f},
                         {0.8f, 0.8f},
                         false});
    }
    return boxes;
}

glm::vec2 BeamStart(int i) {
    return {0.0f, static_cast<float>(i) * kCorridor};
}
const glm::vec2 kHeading = glm::normalize(glm::vec2{1.0f, 0.02f});

struct ClosestHit : b2RayCastCallback {
    bool hit = false;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f}, normal{0.0f, 0.0f};
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        hit = true;
        fixture = f;
        point = p;
        normal = n;
        return fraction;
    }
};

void RawBox2DRays(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<bool> mirrorOf;
    for (const Box& b : Scene()) {
        b2BodyDef def;
        def.position.Set(b.at.x, b.at.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.userData.pointer = mirrorOf.size();
        body->CreateFixture(&fd);
        mirrorOf.push_back(b.mirror);
    }
    std::vector<glm::vec2> corners;
    int casts = 0;
    auto cast = [&](glm::vec2 from, glm::vec2 dir, ClosestHit& cb) {
        ++casts;
        const glm::vec2 to = from + dir * kDistance;
        world.RayCast(&cb, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
    };
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        casts = 0;
        for (int i = 0; i < kBeams; ++i) {
            corners.clear();
            glm::vec2 from = BeamStart(i), dir = kHeading;
            corners.push_back(from);
            ClosestHit cb;
            cast(from, dir, cb);
            int reflections = 0;
            while (cb.hit && reflections <= kMaxReflections) {
                const glm::vec2 p{cb.point.x, cb.point.y};
                corners.push_back(p);
                ++reflections;
                if (!mirrorOf[cb.fixture->GetUserData().pointer]) break;
                dir = glm::reflect(glm::normalize(p - from), glm::vec2{cb.normal.x, cb.normal.y});
                from = p;
                cb = ClosestHit{};
                cast(p + dir * game::kMirrorOffset, dir, cb);
            }
            benchmark::DoNotOptimize(corners.data());
        }
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
        static_cast<double>(state.iterations());
    g_rawNsPerFrame = ns;
    state.counters["casts"] = casts;
}

void EngineBeams(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::World world;
    world.MakeCurrent();
    for (const Box& b : Scene()) {
        engine::GameObject& o = world.CreateObject(b.mirror ? "mirror" : "block");
        o.transform().SetPosition(b.at);
        if (b.mirror) o.SetTag("guong");
        o.AddComponent<engine::BoxCollider2D>(b.size);
    }
    std::vector<game::tia*> beams;
    for (int i = 0; i < kBeams; ++i) {
        engine::GameObject& o = world.CreateObject("beam");
        o.transform().SetPosition(BeamStart(i));
        auto& beam = o.AddComponent<game::tia>();
        beam.lr = &o.AddComponent<engine::LineRenderer>();
        beam.direction = kHeading;
        beams.push_back(&beam);
    }
    world.Frame(0.02);  // starts the beams (their start points) and settles the colliders
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (game::tia* beam : beams)
            beam->Cast();
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
        static_cast<double>(state.iterations());
    state.counters["corners"] = static_cast<double>(beams.front()->lr->points.size());
    if (g_rawNsPerFrame > 0.0) state.counters["vs_raw"] = ns / g_rawNsPerFrame;
}

}  // namespace

BENCHMARK(RawBox2DRays)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineBeams)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
