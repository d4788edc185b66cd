/*
 * Loads one level and lets a test drive it frame by frame. The constructor resets process-wide
 * state (content root, preferences, mixer, static seams, listeners) before it loads the map. A
 * test then schedules controls with Hold, advances the world with Frames or Seconds, and reads the
 * characters through Fire and Ice. Because that state is shared, two scenes alive at once would
 * disturb each other.
 */
#pragma once
// A fixture level of tests/fixtures/levels loaded through the game's loader, with an in-memory
// profile and scripted controls, stepped headless at 60 frames per second.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/LevelLoader.h"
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

namespace level_test {

// The content folder's parent is taken as the source root: /repo/content and a.tmj give
// /repo/tests/fixtures/levels/a.tmj.
inline std::filesystem::path LevelFixture(const std::string& name) {
    return std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() / "tests" /
           "fixtures" / "levels" / name;
}

class LevelScene {
public:
    explicit LevelScene(const std::string& map = "pools_and_platforms.tmj") {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // store_ is declared last, yet member initialisers have all run before this body starts,
        // so the pointer is valid here.
        engine::Prefs::Use(store_.get());
        engine::AudioMixer::Reset();
        game::AudioManager::mixBuffer.clear();
        game::CharacterController::ClearLevelSeams();
        game::EventDispatcher::ClearAllListener();
        world.input().AddSource(&input);
        game::GameSoundBank::Spawn(world);
        level = app::LoadLevel(world, LevelFixture(map));
    }
    ~LevelScene() {
        // input is declared after world and so is destroyed first; without this the world would
        // keep a pointer to a dead source.
        world.input().RemoveSource(&input);
        game::CharacterController::ClearLevelSeams();
        engine::Prefs::Use(nullptr);
    }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    game::CharacterController& Fire() { return *game::CharacterController::Of(*level.fire); }
    game::CharacterController& Ice() { return *game::CharacterController::Of(*level.ice); }
    game::CharacterController& Of(bool fire) { return fire ? Fire() : Ice(); }

    // Puts a character's feet at p (world units), standing still.
    static void Place(game::CharacterController& c, glm::vec2 p) {
        c.body()->SetPosition(p);
        c.body()->SetVelocity({0.0f, 0.0f});
    }

    std::int64_t frame() const { return run.framesRun(); }
    void Frames(int n) { run.Step(n); }
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, not 19.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    void Hold(const std::string& axis, float value, int n) {
        // Schedules without stepping, so call Frames afterwards. With 120 frames run, n = 30 gives
        // the range 121 to 150.
        input.Axis(axis, value, frame() + 1, frame() + n);
    }

    engine::World world;
    engine::HeadlessRunner run{world};
    engine::ScriptedInput input;
    app::LevelLoadResult level;

private:
    std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::InMemory();
};

}  // namespace level_test
