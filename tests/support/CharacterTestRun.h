#pragma once
// The set-up the character tests share: a world stepped headless at 60 frames a second, scripted
// input, an in-memory profile, the sound bank, and the level's statics (game::LevelState) and the
// event bus cleared before and after. Test scenes derive from it and add their level.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/EventDispatcher.h"
#include "game/level/LevelState.h"

namespace testing_support {

class CharacterTestRun {
public:
    CharacterTestRun() {
        engine::Prefs::Use(store_.get());
        engine::AudioMixer::Reset();
        game::AudioManager::mixBuffer.clear();
        game::LevelState::Reset();
        game::EventDispatcher::ClearAllListener();
        world.input().AddSource(&input);
        game::GameSoundBank::Spawn(world);
    }
    ~CharacterTestRun() {
        world.input().RemoveSource(&input);
        game::LevelState::Reset();
        engine::Prefs::Use(nullptr);
    }
    CharacterTestRun(const CharacterTestRun&) = delete;
    CharacterTestRun& operator=(const CharacterTestRun&) = delete;

    // The current frame number (the next frame that runs is frame() + 1).
    std::int64_t frame() const { return run.framesRun(); }
    void Frames(int n) { run.Step(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Holds an axis from the next frame on for n frames.
    void Hold(const std::string& axis, float value, int n) {
        input.Axis(axis, value, frame() + 1, frame() + n);
    }

    engine::World world;
    engine::HeadlessRunner run{world};
    engine::ScriptedInput input;

private:
    std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::InMemory();
};

}  // namespace testing_support
