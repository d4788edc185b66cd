/*
 * Loads a fixture map into the world of a character test run and gives tests direct access to the
 * two characters in it. A test builds a scene, checks that the load went well, places a character,
 * then scripts input and steps frames through the base class. The helpers beside it find fixture
 * files, share one prefab registry and write a changed copy of a map for tests that need extra
 * objects.
 */
#pragma once
// A fixture level of tests/fixtures/levels loaded through the game's loader, with an in-memory
// profile and scripted controls, stepped headless at 60 frames per second.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Content.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/characters/CharacterController.h"
#include "game/core/EventDispatcher.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelLoader.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"

namespace level_test {

inline std::filesystem::path LevelFixture(const std::string& name) {
    return std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() / "tests" /
           "fixtures" / "levels" / name;
}

// Every map object type of the game, registered once.
inline const engine::PrefabRegistry& GamePrefabs() {
    // Filled by the lambda on the first call; later callers share the same read-only registry.
    static const engine::PrefabRegistry registry = [] {
        engine::PrefabRegistry r;
        game::RegisterGamePrefabs(r);
        return r;
    }();
    return registry;
}

// plain_run.tmj with more point objects, written to `dir`.
inline std::filesystem::path MapWith(const testing_support::TempDir& dir,
                                     const nlohmann::json& extra) {
    std::ifstream in(LevelFixture("plain_run.tmj"));
    nlohmann::json map = nlohmann::json::parse(in);
    // New ids go on from the map's own counter, so they cannot clash: with a counter of 20, two
    // extras get 20 and 21, and 22 is written back.
    int id = map["nextobjectid"].get<int>();
    for (nlohmann::json o : extra) {
        o["id"] = id++;
        for (const char* zero : {"width", "height", "rotation"})
            o[zero] = 0;
        o["visible"] = true;
        o["point"] = true;
        // The fixture's first layer has to be its object layer.
        map["layers"][0]["objects"].push_back(o);
    }
    map["nextobjectid"] = id;
    const std::filesystem::path file = dir / "level_with_extra.tmj";
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned. The name is fixed: a second call with the same `dir` overwrites the first
    // map.
    std::ofstream(file) << map.dump(1);
    return file;
}

class LevelScene : public testing_support::CharacterTestRun {
public:
    explicit LevelScene(const std::string& map = "pools_and_platforms.tmj") {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // A failed load is kept in `level` and does not throw here, so tests check level.ok()
        // before they call Fire() or Ice(), which dereference its objects.
        level = game::LoadLevel(world, LevelFixture(map));
    }

    game::CharacterController& Fire() { return *game::CharacterController::Of(*level.fire); }
    game::CharacterController& Ice() { return *game::CharacterController::Of(*level.ice); }
    game::CharacterController& Of(bool fire) { return fire ? Fire() : Ice(); }

    // Puts a character's feet at p (world units), standing still.
    static void Place(game::CharacterController& c, glm::vec2 p) {
        c.body()->SetPosition(p);
        c.body()->SetVelocity({0.0f, 0.0f});
    }

    game::LevelLoadResult level;
};

}  // namespace level_test
