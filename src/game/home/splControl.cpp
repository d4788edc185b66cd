/*
 * Carries the start-up scene from the logo to the first real scene. Start settles the saved
 * progress and starts Run; Run waits out the logo and begins the screen transition, whose callback
 * enters OnCovered; that picks the target scene and reaches LoadTarget directly or when an
 * interstitial closes. The saved LoadedGame value hands the first-install reporting from Start
 * over to OnCovered.
 */
#include "game/home/splControl.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"

namespace game {
namespace {

// Falls back to a scene search when no instance is live. Null when that finds none either, so
// callers need a path without the facade.
API* LiveApi() {
    if (API::HasLiveInstance()) return &API::Instance();
    return engine::World::Current().FindObjectOfType<API>();
}

}  // namespace

void splControl::Awake() {
    AudioManager* audio = AudioManager::HasLiveInstance()
                              ? &AudioManager::Instance()
                              : world().FindObjectOfType<AudioManager>();
    if (audio) audio->PlayMusic("BG");
}

void splControl::Start() {
    GameConfig::SetUnlockUseSwordSkill(false);
    if (GameConfig::LevelUnlocked() == 0 && GameConfig::LastestLevel() > 1)
        GameConfig::SetLevelUnlocked(GameConfig::LastestLevel());
    // Must follow the profile update above: with LevelUnlocked 0 and LastestLevel 7 the current
    // level becomes 8, not 1.
    GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
    AnalyticsService::LogEvent(AnalyticsEvent::StartSPL);
    engine::PrefStore& store = engine::Prefs::Store();
    if (store.GetInt(GameConfig::OtherKey::LoadedGame, 0) == 0) {
        AnalyticsService::LogEvent(AnalyticsEvent::StartSPLOnly);
        store.SetInt(GameConfig::OtherKey::LoadedGame, 1);
    }
    StartRoutine(Run());
}

engine::Routine splControl::Run() {
    co_await engine::Wait::RealSeconds(logoSeconds);
    // The splash may be gone when the transition calls back, so the callback tests a Ref instead
    // of using this.
    engine::Ref<splControl> self(this);
    TransitionFX::Instance().StartFade([self] {
        if (self) self->OnCovered();
    });
}

void splControl::OnCovered() {
    engine::PrefStore& store = engine::Prefs::Store();
    // A first start closed before this point leaves the value at 1, so a later start still reports
    // the end once.
    if (store.GetInt(GameConfig::OtherKey::LoadedGame, 0) == 1) {
        store.SetInt(GameConfig::OtherKey::LoadedGame, 2);
        AnalyticsService::LogEvent(AnalyticsEvent::EndSPLOnly);
    }
    AnalyticsService::LogEvent(AnalyticsEvent::EndSPL);

    const int level = GameConfig::CurrentLevel();
    if (level <= kLastLevel) {
        indexScene = level + 1;
    } else {
        indexScene = kHomeScene;
        MainMenuManager::isHome = true;
    }
    API* api = LiveApi();
    const float showInter = api ? api->gameRemote.LevelShowInter : GameRemote{}.LevelShowInter;
    // With LevelShowInter 3 only level 4 gets the ad here.
    if (showInter != static_cast<float>(level - 1)) {
        LoadTarget();
        return;
    }
    engine::Ref<splControl> self(this);
    auto onClosed = [self](bool) {
        if (self) self->LoadTarget();
    };
    if (showInterstitial) {
        showInterstitial(std::move(onClosed));
    } else if (api) {
        api->ShowFull(std::move(onClosed));
    } else {
        engine::Log::Warning("splControl: no service facade; the level loads without the ad");
        onClosed(false);
    }
}

void splControl::LoadTarget() {
    // Keeps a repeated closing callback from requesting the scene twice.
    if (loadRequested_) return;
    loadRequested_ = true;
    world().LoadScene(indexScene);
}

}  // namespace game
