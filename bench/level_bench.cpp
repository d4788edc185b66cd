// A shipped level played headless on one core, on the game's own path: the game's scene table,
// its persistent objects, the level scene as the game builds it (map, level run, HUD with its
// on-screen controls, the first level's tutorial), a NullBackend under the render system and
// the UI, and the level's recorded solution (content/levels/solutions) played as an input script,
// as `frostfire replay --level N` plays it. When the script ends the level is built again (not
// timed) and played from its start.
//
// BM_ShippedLevel/N: level N as shipped (level 1, and the largest shipped level: the map with
// the most objects, found in content/levels when the program starts; its number is the
// "level" counter). BM_RepeatedLevel/K: the largest level's map laid K times side by side (the
// characters only in the first copy, the canvas K times as wide): the same level with K times the
// colliders, elements and renderers, for how the cost grows with the scene.
//
// Counters: sim_seconds_per_second, simulated time per wall second (the game needs 1 to keep
// up; goals: 1,000 for the largest shipped level, 200 for it repeated 16 times); colliders, the
// enabled colliders of the scene; us_per_collider, wall microseconds of one simulated second per
// collider (flat when the cost grows no faster than the collider count).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameScenes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/home/StartUpScene.h"
#include "game/level/LevelScene.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kFramesPerRound = 60;

// The number of objects in the layers (and nested groups) of a map.
int ObjectCount(const Json& layers) {
    int n = 0;
    for (const Json& layer : layers) {
        n += static_cast<int>(layer.value("objects", Json::array()).size());
        n += ObjectCount(layer.value("layers", Json::array()));
    }
    return n;
}

// The largest shipped level: the one whose map holds the most objects (colliders, elements and
// renderers grow with them), the wider map on a tie, the later level on a tie of both. Chosen
// from content/levels each run, so the figure follows the levels that ship. 1 when no map reads.
int LargestShippedLevel() {
    static const int largest = [] {
        int best = 1, bestObjects = -1, bestWidth = -1;
        const std::regex name(R"(level_(\d{3})\.tmj)");
        std::error_code ec;
        for (const auto& e :
             fs::directory_iterator(fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels", ec)) {
            std::smatch m;
            const std::string file = e.path().filename().string();
            if (!std::regex_match(file, m, name)) continue;
            std::ifstream in(e.path());
            const Json map = Json::parse(in, nullptr, false);
            if (map.is_discarded()) continue;
            const int level = std::stoi(m[1].str());
            const int objects = ObjectCount(map.value("layers", Json::array()));
            const int width = map.value("width", 0) * map.value("tilewidth", 0);
            if (std::tie(objects, width, level) > std::tie(bestObjects, bestWidth, best)) {
                best = level;
                bestObjects = objects;
                bestWidth = width;
            }
        }
        return best;
    }();
    return largest;
}
// The map laid `copies` times side by side: every object but the characters again, its ids and
// the object references of its properties moved past the ids of the copies before it.
Json RepeatedMap(const Json& map, int copies) {
    Json out = map;
    const int width = map.at("width").get<int>() * map.at("tilewidth").get<int>();
    int idSpan = map.value("nextobjectid", 1);
    for (const Json& layer : map.at("layers"))
        for (const Json& o : layer.value("objects", Json::array()))
            idSpan = std::max(idSpan, o.at("id").get<int>() + 1);
    out["width"] = map.at("width").get<int>() * copies;
    out["nextobjectid"] = idSpan * copies;
    for (std::size_t l = 0; l < map.at("layers").size(); ++l) {
        const Json& layer = map.at("layers")[l];
        if (!layer.contains("objects")) continue;
        Json& objects = out["layers"][l]["objects"];
        for (int k = 1; k < copies; ++k)
            for (Json o : layer.at("objects")) {
                const std::string type = o.value("type", "");
                if (type == "FireCharacter" || type == "IceCharacter") continue;
                o["id"] = o.at("id").get<int>() + k * idSpan;
                o["x"] = o.at("x").get<double>() + k * width;
                if (o.contains("properties"))
                    for (Json& p : o["properties"])
                        if (p.value("type", "") == "object" && p.at("value").get<int>() > 0)
                            p["value"] = p.at("value").get<int>() + k * idSpan;
                objects.push_back(std::move(o));
            }
    }
    return out;
}

// One play of the level: the world with its systems, and the solution being played.
struct LevelRun {
    engine::World world;
    engine::NullBackend backend;
    engine::RenderSystem renderer{world, backend};
    engine::UiSystem ui{world};
    std::unique_ptr<engine::InputScriptPlayer> player;
    int colliders = 0;

    LevelRun(int level, const fs::path& map, const engine::InputScript& script) {
        engine::Random::Seed(engine::Random::kDefaultSeed);
        game::GameConfig::SetCurrentLevel(level);
        game::GameConfig::SetLevelUnlocked(level - 1);
        game::GameConfig::SetLastestLevel(level - 1);
        app::RegisterGameScenes(world.scenes());
        if (!map.empty())
            world.scenes().Add(
                game::LevelBuildIndex(level), game::LevelSceneName(level),
                [level, map](engine::World& w) { game::BuildLevelSceneFromFile(w, level, map); });
        game::BuildPersistentObjects(world);
        if (!world.LoadSceneNow(game::LevelBuildIndex(level))) return;
        for (engine::Collider2D* c : world.FindObjectsOfType<engine::Collider2D>())
            if (c->enabled()) ++colliders;
        player = std::make_unique<engine::InputScriptPlayer>(world, script, &ui);
    }
    ~LevelRun() { game::CharacterController::ClearLevelSeams(); }
};

void PlayLevel(benchmark::State& state, int level, int copies) {
    engine::Log::SetStderr(false);
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    auto store = engine::PrefStore::InMemory();
    engine::Prefs::Use(store.get());
    const std::string name = game::LevelMapName(level);
    const fs::path levels = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels";
    const fs::path shipped = levels / (fs::path(name).filename().string() + ".tmj");
    std::vector<std::string> errors;
    auto script = engine::InputScript::Load(
        levels / "solutions" / (fs::path(name).filename().string() + ".json"), errors);
    if (!script) {
        state.SkipWithError(("no solution for " + name).c_str());
        return;
    }
    // The repeated map lives in a temporary folder for the benchmark's length.
    fs::path map, dir;
    if (copies > 1) {
        char pattern[] = "/tmp/frostfire-level-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        dir = pattern;
        map = dir / "level.tmj";
        std::ifstream in(shipped);
        std::ofstream(map) << RepeatedMap(Json::parse(in), copies).dump(1);
    }

    auto run = std::make_unique<LevelRun>(level, map, *script);
    if (!run->player) {
        state.SkipWithError(("the level scene did not load: " + name).c_str());
        return;
    }
    const int colliders = run->colliders;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            if (!run->player->Step()) {
                state.PauseTiming();
                run.reset();
                run = std::make_unique<LevelRun>(level, map, *script);
                state.ResumeTiming();
                if (!run->player) break;
                run->player->Step();
            }
        }
        if (!run->player) {
            state.SkipWithError(("the level scene did not load again: " + name).c_str());
            break;
        }
        frames += kFramesPerRound;
    }
    const double simSeconds = static_cast<double>(frames) * script->frameTime;
    state.counters["sim_seconds_per_second"] =
        benchmark::Counter(simSeconds, benchmark::Counter::kIsRate);
    // Wall microseconds per simulated second and collider: time / (simulated seconds x
    // colliders / 1e6).
    state.counters["us_per_collider"] =
        benchmark::Counter(simSeconds * std::max(colliders, 1) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["colliders"] = colliders;
    state.counters["copies"] = copies;
    state.counters["level"] = level;
    run.reset();
    if (!dir.empty()) fs::remove_all(dir);
    engine::Prefs::Use(nullptr);
}

void BM_ShippedLevel(benchmark::State& state) {
    PlayLevel(state, static_cast<int>(state.range(0)), 1);
}
BENCHMARK(BM_ShippedLevel)
    ->Arg(1)
    ->Arg(LargestShippedLevel())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_RepeatedLevel(benchmark::State& state) {
    PlayLevel(state, LargestShippedLevel(), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RepeatedLevel)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
