// Skeletal animation: 50 skeletons of 20 bones and 20 slots, animated and meshed every frame.
//
// The skeleton: a spine of 6 bones with two arms and two legs of 3 bones each and a head
// (20 bones), one rounded-rect attachment per bone (20 slots), and a looping animation that
// turns every bone and moves and scales the root, with linear, stepped and Bezier keys.
//
//   AnimateAndMesh   per frame, for each skeleton: AnimationState::Update (1/60 s), Apply,
//                    Skeleton::UpdateWorldTransform and FillMesh into a cleared mesh: what the
//                    animation phase and the skeleton's draw call do on the CPU
//   CopyMeshBaseline the floor under it: the same number of vertices moved by one fixed affine
//                    transform each, from precomputed positions (no animation, no hierarchy)
//   WorldFrame       a whole World::Frame with 50 SkeletonAnimation components drawn offscreen
//                    at 1280 x 720 by SDL's software renderer (animation phase and drawing)
//
// Counters: "skeletons/s", and for AnimateAndMesh "vs_copy" (its time over the baseline's of
// the same run) and "us_per_skeleton".
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/World.h"

namespace {

constexpr int kSkeletons = 50;

std::string BenchSkeletonJson() {
    std::string bones = R"({"name": "root"})", slots, atts, tl;
    auto bone = [&](const std::string& name, const std::string& parent, float x, float rot) {
        bones += ",{\"name\": \"" + name + "\", \"parent\": \"" + parent +
                 "\", \"length\": 0.3, \"x\": " + std::to_string(x) +
                 ", \"rotation\": " + std::to_string(rot) + "}";
    };
    std::vector<std::string> names{"root"};
    std::string prev = "root";
    for (int i = 0; i < 6; ++i) {
        std::string n = "spine" + std::to_string(i);
        bone(n, prev, i == 0 ? 0.0f : 0.3f, i == 0 ? 90.0f : 0.0f);
        names.push_back(n);
        prev = n;
    }
    for (const char* limb : {"armL", "armR", "legL", "legR"}) {
        std::string p = std::string(limb).rfind("arm", 0) == 0 ? "spine4" : "spine0";
        for (int i = 0; i < 3; ++i) {
            std::string n = std::string(limb) + std::to_string(i);
            bone(n, p, i == 0 ? 0.0f : 0.3f, i == 0 ? 150.0f : -10.0f);
            names.push_back(n);
            p = n;
        }
    }
    bone("head", "spine5", 0.3f, 0.0f);
    names.push_back("head");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        slots += std::string(i ? "," : "") + "{\"name\": \"" + n + "\", \"bone\": \"" + n +
                 "\", \"attachment\": \"a\"}";
        atts += std::string(i ? "," : "") + "\"" + n +
                "\": {\"a\": {\"shape\": \"roundrect\", \"size\": [0.32, 0.12], \"pivot\": [0, "
                "0.5], \"radius\": 0.05, \"fill\": \"#c8401c\"}}";
        tl += std::string(i ? "," : "") + "\"" + n +
              "\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": 20, "
              "\"curve\": [0.25, 0, 0.75, 1]}, {\"time\": 1, \"angle\": 0, \"curve\": "
              "\"stepped\"}, {\"time\": 1.2, \"angle\": 0}]";
        if (i == 0)
            tl +=
                ", \"translate\": [{\"time\": 0}, {\"time\": 0.6, \"y\": 0.2}, {\"time\": 1.2}],"
                " \"scale\": [{\"time\": 0}, {\"time\": 0.6, \"x\": 1.1, \"y\": 0.9}, {\"time\": "
                "1.2}]";
        tl += "}";
    }
    return "{\"bones\": [" + bones + "], \"slots\": [" + slots + "], \"skins\": {\"default\": {" +
           atts + "}}, \"animations\": {\"move\": {\"bones\": {" + tl + "}}}}";
}

std::shared_ptr<const engine::SkeletonData> BenchData() {
    static auto data = engine::SkeletonJson::Parse(BenchSkeletonJson(), "bench.json").data;
    return data;
}

struct Rig {
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> state;
};

std::vector<Rig> MakeRigs() {
    std::vector<Rig> rigs;
    for (int i = 0; i < kSkeletons; ++i) {
        Rig r{std::make_unique<engine::Skeleton>(BenchData()),
              std::make_unique<engine::AnimationState>(BenchData())};
        r.state->SetAnimation(0, "move", true)->trackTime = 0.023f * i;  // out of step
        rigs.push_back(std::move(r));
    }
    return rigs;
}

double gCopySeconds = 0.0;  // the baseline's time per frame, for vs_copy

void CopyMeshBaseline(benchmark::State& st) {
    auto rigs = MakeRigs();
    engine::SkeletonMesh sample;
    rigs[0].skeleton->FillMesh(sample);
    std::vector<glm::vec2> points;
    for (const auto& v : sample.vertices)
        points.push_back(v.position);
    engine::SkeletonMesh mesh;
    double total = 0.0;
    std::int64_t frames = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kSkeletons; ++k) {
            mesh.Clear();
            const float a = 0.99f, b = -0.1f, c = 0.1f, d = 0.99f, x = k * 0.1f, y = 0.0f;
            for (glm::vec2 p : points)
                mesh.vertices.push_back(
                    {{a * p.x + b * p.y + x, c * p.x + d * p.y + y}, engine::Color::White(), {}});
            mesh.indices.insert(mesh.indices.end(), sample.indices.begin(), sample.indices.end());
            benchmark::DoNotOptimize(mesh.vertices.data());
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    gCopySeconds = total / static_cast<double>(std::max<std::int64_t>(1, frames));
    st.counters["vertices"] = static_cast<double>(points.size() * kSkeletons);
    st.counters["skeletons/s"] = benchmark::Counter(static_cast<double>(kSkeletons),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void AnimateAndMesh(benchmark::State& st) {
    auto rigs = MakeRigs();
    engine::SkeletonMesh mesh;
    double total = 0.0;
    std::int64_t frames = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        for (Rig& r : rigs) {
            r.state->Update(1.0f / 60.0f);
            r.state->Apply(*r.skeleton);
            r.skeleton->UpdateWorldTransform();
            mesh.Clear();
            r.skeleton->FillMesh(mesh);
            benchmark::DoNotOptimize(mesh.vertices.data());
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    double perFrame = total / static_cast<double>(std::max<std::int64_t>(1, frames));
    st.counters["skeletons/s"] = benchmark::Counter(static_cast<double>(kSkeletons),
                                                    benchmark::Counter::kIsIterationInvariantRate);
    st.counters["us_per_skeleton"] = perFrame / kSkeletons * 1e6;
    if (gCopySeconds > 0) st.counters["vs_copy"] = perFrame / gCopySeconds;
    st.counters["vertices"] = static_cast<double>(mesh.vertices.size() * kSkeletons);
}

void WorldFrame(benchmark::State& st) {
    engine::Log::SetStderr(false);
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
    if (!backend) {
        st.SkipWithError(error.c_str());
        return;
    }
    {
        engine::World world;
        engine::RenderSystem render(world, *backend);
        auto& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().size = 6.0f;
        for (int i = 0; i < kSkeletons; ++i) {
            auto& go = world.CreateObject("skeleton");
            go.transform().SetPosition({-9.0f + (i % 10) * 2.0f, -4.5f + (i / 10) * 2.2f});
            auto& a = go.AddComponent<engine::SkeletonAnimation>();
            a.SetSkeletonData(BenchData());
            a.SetAnimation(0, "move", true)->trackTime = 0.023f * i;
            a.SetSortingLayer("Characters");
        }
        for (auto _ : st)
            world.Frame(1.0 / 60.0);
        st.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    }
    engine::Log::SetStderr(true);
}

BENCHMARK(CopyMeshBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimateAndMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
