// A level-sized scene stepped headless on one core: a generated map with two characters, 150
// colliders (floor pieces, ledges, snow, pools, keys, checkpoints, boxes) and 20 moving
// platforms, built through the game's prefabs. The fire character runs back and forth under
// scripted controls. The counter sim_seconds_per_second is simulated time per wall second
// (the game needs at least 1 to keep up; the target for headless replays is 200).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "game/characters/CharacterController.h"
#include "game/level/LevelLoader.h"

namespace {

// Pixels per unit 32; the floor's top at map y 640 (world y -20).
std::string LevelMap(int& colliders, int& moving) {
    std::ostringstream objs;
    int id = 0;
    auto obj = [&](const std::string& type, int x, int y, int w, int h,
                   const std::string& props = "") {
        if (id) objs << ",\n";
        objs << R"({ "id": )" << ++id << R"(, "name": "", "type": ")" << type << R"(", "x": )" << x
             << R"(, "y": )" << y << R"(, "width": )" << w << R"(, "height": )" << h
             << R"(, "rotation": 0, "visible": true)";
        if (w == 0) objs << R"(, "point": true)";
        if (!props.empty()) objs << R"(, "properties": [)" << props << "]";
        objs << " }";
        return id;
    };
    colliders = 0;
    moving = 0;
    // 60 floor pieces of 4 units and 20 ledges above them.
    for (int i = 0; i < 60; ++i, ++colliders)
        obj("Ground", i * 128, 640, 128, 64);
    for (int i = 0; i < 20; ++i, ++colliders)
        obj("Ground", 64 + i * 380, 520 - (i % 3) * 60, 96, 16);
    // 10 each of snow, three pools, keys and checkpoints sets; 10 boxes (moving parts too).
    for (int i = 0; i < 10; ++i) {
        const int x = 300 + i * 740;
        obj("Snow", x, 632, 64, 8);
        obj("Fire", x + 100, 624, 64, 16);
        obj("Water", x + 200, 624, 64, 16);
        obj(i % 2 ? "KeyFire" : "KeyIce", x + 300, 600, 16, 24);
        obj("CheckPoint", x + 360, 576, 32, 64);
        colliders += 5;
    }
    for (int i = 0; i < 10; ++i, ++colliders, ++moving)
        obj("Box", 500 + i * 700, 400, 32, 32);
    // 10 moving platforms between their markers (the moving parts: 10 boxes + 10 platforms).
    for (int i = 0; i < 10; ++i, ++colliders, ++moving) {
        const int x = 200 + i * 760;
        const int a = obj("", x + 48, 300, 0, 0);
        const int b = obj("", x + 48 + 256, 300, 0, 0);
        obj("MovingPlatform", x, 292, 96, 16,
            R"({ "name": "pos1", "type": "object", "value": )" + std::to_string(a) +
                R"( }, { "name": "pos2", "type": "object", "value": )" + std::to_string(b) +
                R"( }, { "name": "speed", "type": "float", "value": 2 })");
    }
    obj("FireCharacter", 96, 640, 0, 0);
    obj("IceCharacter", 160, 640, 0, 0);
    std::ostringstream map;
    map << R"({ "type": "map", "orientation": "orthogonal", "width": 240, "height": 24,
      "tilewidth": 32, "tileheight": 32, "infinite": false,
      "layers": [ { "id": 1, "name": "Level", "type": "objectgroup", "objects": [)"
        << objs.str() << "] } ] }";
    return map.str();
}

void BM_LevelStepHeadless(benchmark::State& state) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    auto store = engine::PrefStore::InMemory();
    engine::Prefs::Use(store.get());
    char pattern[] = "/tmp/frostfire-level-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(dir) / "level.tmj";
    int colliders = 0, moving = 0;
    std::ofstream(file) << LevelMap(colliders, moving);

    engine::World world;
    engine::ScriptedInput input;
    world.input().AddSource(&input);
    game::LevelLoadResult level = game::LoadLevel(world, file);
    std::filesystem::remove_all(dir);
    if (!level.ok()) {
        state.SkipWithError(level.errors.front().c_str());
        return;
    }
    engine::HeadlessRunner run(world);
    const int framesPerRound = 120;  // 2 s of play: 1 s right, 1 s left
    std::int64_t frames = 0;
    for (auto _ : state) {
        input.Axis("Horizontal", 1.0f, run.framesRun() + 1, run.framesRun() + 60);
        input.Axis("Horizontal", -1.0f, run.framesRun() + 61, run.framesRun() + 120);
        run.Step(framesPerRound);
        frames += framesPerRound;
    }
    state.counters["sim_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["colliders"] = colliders;
    state.counters["moving_parts"] = moving;
    world.input().RemoveSource(&input);
    game::CharacterController::ClearLevelSeams();
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_LevelStepHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
