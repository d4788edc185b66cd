#pragma once
// What one headless run of the whole game binds for as long as it lives: the profile, the
// analytics sink (when one is given), the game's random numbers seeded, the clock fixed at
// 2026-12-23 10:00 and the source content folder; the game's statics (the level's, the home's
// outcome flags, the event bus, the routing's loading flag, the mixer, a quit request) are
// cleared when it starts and when it ends. Make it before the run's world, so that it goes
// after it: the world's objects still write as they go.
#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/platform/EventPump.h"
#include "engine/services/Analytics.h"
#include "engine/services/LinkOpener.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneMgr.h"
#include "game/home/MainMenuManager.h"
#include "game/level/LevelState.h"

namespace testing_support {

class GameRunBindings {
public:
    explicit GameRunBindings(engine::PrefStore& profile, engine::AnalyticsSink* analytics = nullptr,
                             std::uint64_t seed = 1)
        : analytics_(analytics) {
        if (analytics_) previousSink_ = engine::Analytics::Use(analytics_);
        engine::Prefs::Use(&profile);
        engine::Random::Seed(seed);
        engine::DateClock::Fix(*engine::DateClock::ParseIso("2026-12-23T10:00:00"));
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        Clear();
    }
    ~GameRunBindings() {
        Clear();
        engine::LinkOpener::Use(nullptr);
        engine::Translator::Use({});  // the start-up bound the language table
        engine::DateClock::Release();
        if (analytics_) engine::Analytics::Use(previousSink_);
        engine::Prefs::Use(nullptr);
    }
    GameRunBindings(const GameRunBindings&) = delete;
    GameRunBindings& operator=(const GameRunBindings&) = delete;

    static void Clear() {
        engine::AudioMixer::Reset();
        engine::EventPump::Main().ClearQuit();
        game::LevelState::Reset();
        game::EventDispatcher::ClearAllListener();
        game::SceneMgr::isLoading = false;
        game::MainMenuManager::ClearRunOutcome();
        game::MainMenuManager::isWordComplete = false;
    }

private:
    engine::AnalyticsSink* analytics_;
    engine::AnalyticsSink* previousSink_ = nullptr;
};

}  // namespace testing_support
