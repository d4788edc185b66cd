// The physics step through the engine against raw Box2D.
//
// Both sides build the same scene in the same order: a static floor and two walls, 196 dynamic
// bodies (0.5 boxes and 0.25-radius circles, alternating) dropped in a 14 x 14 grid onto the
// floor, and 4 kinematic movers sweeping back and forth through the bottom of the pile at 3 units
// per second: two driven by their velocity, two by code moving their transforms (the raw side
// gives those the same velocity, as the engine turns such a move into velocity). 200 bodies in
// all that fall, pile up, settle and keep being disturbed.
//
// RawBox2DStep is the baseline: b2World::Step(0.02, 8, 3) and the movers' updates.
// EngineStep is PhysicsWorld::Step(0.02) on a World holding the same scene as objects with
// Rigidbody2D and colliders: it syncs transforms to bodies, steps, writes transforms and delivers
// contact calls (to the objects' components). EngineFrame is World::Frame(0.02): one fixed step
// plus the frame's component calls. Each runs the same fixed number of steps from the same start,
// so both sides measure the same stretch of simulated time. A pile of bodies is chaotic (the two
// sides drift apart after a few seconds, as would two raw runs nudged by 1e-5), so each runs three
// variants of the grid, nudged by 1e-5 each. The engine's "vs_raw" counter is its time per step
// divided by the baseline's for the same variant in the same run (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 1500;  // 30 s of simulated time
constexpr int kGrid = 14;     // 196 dynamic bodies
constexpr int kMovers = 4;
constexpr float kMoverSpeed = 3.0f;
constexpr float kMoverReach = 12.0f;

constexpr int kVariants = 3;  // the pile is chaotic: each variant nudges the grid by 1e-5
double g_rawNsPerStep[kVariants] = {};

glm::vec2 GridPosition(int i, int variant) {
    int row = i / kGrid, col = i % kGrid;
    return {-6.5f + 1e-5f * static_cast<float>(variant) + static_cast<float>(col) * 1.0f +
                (row % 2) * 0.25f,
            1.5f + static_cast<float>(row) * 0.8f};
}
glm::vec2 MoverStart(int m) {
    return {-10.0f + 6.0f * static_cast<float>(m), 0.6f + 0.3f * (m % 2)};
}
float Turn(float x, float v) {
    if (x > kMoverReach) return -kMoverSpeed;
    if (x < -kMoverReach) return kMoverSpeed;
    return v;
}

void RawBox2DStep(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, -9.81f));
    auto addStaticBox = [&](b2Vec2 p, float hx, float hy) {
        b2BodyDef def;
        def.position = p;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    };
    addStaticBox({0, -0.5f}, 30, 0.5f);
    addStaticBox({-15, 5}, 0.5f, 5);
    addStaticBox({15, 5}, 0.5f, 5);
    for (int i = 0; i < kGrid * kGrid; i++) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        glm::vec2 p = GridPosition(i, variant);
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        fd.density = 1.0f;
        b2PolygonShape box;
        b2CircleShape circle;
        if (i % 2 == 0) {
            box.SetAsBox(0.25f, 0.25f);
            fd.shape = &box;
        } else {
            circle.m_radius = 0.25f;
            fd.shape = &circle;
        }
        b->CreateFixture(&fd);
        b2MassData md;  // the engine's default: mass 1 whatever the shape
        b->GetMassData(&md);
        md.I *= 1.0f / md.mass;
        md.mass = 1.0f;
        b->SetMassData(&md);
    }
    std::vector<b2Body*> movers;
    std::vector<float> speed(kMovers, kMoverSpeed);
    for (int m = 0; m < kMovers; m++) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        glm::vec2 p = MoverStart(m);
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(1.0f, 0.25f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        movers.push_back(b);
    }

    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int m = 0; m < kMovers; m++) {
            speed[static_cast<size_t>(m)] = Turn(movers[static_cast<size_t>(m)]->GetPosition().x,
                                                 speed[static_cast<size_t>(m)]);
            movers[static_cast<size_t>(m)]->SetLinearVelocity(
                {speed[static_cast<size_t>(m)], 0.0f});
        }
        world.Step(kDt, 8, 3);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    g_rawNsPerStep[variant] = std::chrono::duration<double, std::nano>(elapsed).count() /
                              static_cast<double>(state.iterations());
    state.counters["awake"] = [&] {
        int n = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            n += b->IsAwake() && b->GetType() == b2_dynamicBody;
        return n;
    }();
    state.counters["contacts"] = world.GetContactCount();
}

// Moves its object by code, as a tween or a scripted platform would.
class CodeMover : public engine::Component {
public:
    float speed = kMoverSpeed;
    void Tick() {
        speed = Turn(transform().position().x, speed);
        transform().Translate({speed * kDt, 0.0f});
    }
    bool inFrame = false;

protected:
    void FixedUpdate() override {
        if (inFrame) Tick();
    }
};

struct EngineScene {
    engine::World world;
    std::vector<engine::Rigidbody2D*> velocityMovers;
    std::vector<float> speed;
    std::vector<CodeMover*> codeMovers;

    EngineScene(bool inFrame, int variant) {
        using namespace engine;
        world.BeginBuild();
        auto addStaticBox = [&](glm::vec2 p, glm::vec2 size) {
            GameObject& o = world.CreateObject("wall");
            o.transform().SetPosition(p);
            o.AddComponent<BoxCollider2D>(size);
        };
        addStaticBox({0, -0.5f}, {60, 1});
        addStaticBox({-15, 5}, {1, 10});
        addStaticBox({15, 5}, {1, 10});
        for (int i = 0; i < kGrid * kGrid; i++) {
            GameObject& o = world.CreateObject("body");
            o.transform().SetPosition(GridPosition(i, variant));
            o.AddComponent<Rigidbody2D>();
            if (i % 2 == 0)
                o.AddComponent<BoxCollider2D>(glm::vec2(0.5f, 0.5f));
            else
                o.AddComponent<CircleCollider2D>(0.25f);
        }
        for (int m = 0; m < kMovers; m++) {
            GameObject& o = world.CreateObject("mover");
            o.transform().SetPosition(MoverStart(m));
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            o.AddComponent<BoxCollider2D>(glm::vec2(2.0f, 0.5f));
            if (m % 2 == 0) {
                velocityMovers.push_back(&rb);
                speed.push_back(kMoverSpeed);
            } else {
                auto& mover = o.AddComponent<CodeMover>();
                mover.inFrame = inFrame;
                codeMovers.push_back(&mover);
            }
        }
        world.EndBuild();
        world.Frame(0.0);  // Start calls; no step at zero time
    }

    void DriveVelocityMovers() {
        for (size_t m = 0; m < velocityMovers.size(); m++) {
            speed[m] = Turn(velocityMovers[m]->position().x, speed[m]);
            velocityMovers[m]->SetVelocity({speed[m], 0.0f});
        }
    }
};

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed,
            engine::World& world) {
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count() /
                      static_cast<double>(state.iterations());
    const double raw = g_rawNsPerStep[state.range(0)];
    if (raw > 0.0) state.counters["vs_raw"] = ns / raw;
    int awake = 0;
    for (b2Body* b = world.physics().box2d().GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.physics().box2d().GetContactCount();
}

void EngineStep(benchmark::State& state) {
    engine::Log::SetStderr(false);
    EngineScene scene(false, static_cast<int>(state.range(0)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.DriveVelocityMovers();
        for (CodeMover* m : scene.codeMovers)
            m->Tick();
        scene.world.physics().Step(kDt);
    }
    Report(state, std::chrono::steady_clock::now() - start, scene.world);
}

void EngineFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    EngineScene scene(true, static_cast<int>(state.range(0)));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.DriveVelocityMovers();
        scene.world.Frame(kDt);
    }
    Report(state, std::chrono::steady_clock::now() - start, scene.world);
}

}  // namespace

BENCHMARK(RawBox2DStep)
    ->DenseRange(0, kVariants - 1)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineStep)
    ->DenseRange(0, kVariants - 1)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrame)
    ->DenseRange(0, kVariants - 1)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
