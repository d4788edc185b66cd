#pragma once
// A level world for the HUD tests: the service facade on the scripted ad network, a level run
// manager, the level's HUD built by game::BuildLevelHud, a UI system for clicks, scripted input,
// a transition and scenes 1 (home) and 2..12 (levels) so that leaving the level can be seen.
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/core/API.h"
#include "game/core/ApiTestWorld.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelState.h"
#include "game/level/PoolingManager.h"

namespace testing_support {

class HudTestWorld : public ApiTestWorld {
protected:
    void SetUp() override {
        ApiTestWorld::SetUp();
        game::SceneMgr::isLoading = false;
        game::TransitionFX::fadeDone = false;
        game::MainMenuManager::isHome = game::MainMenuManager::isWin = false;
        game::MainMenuManager::isChooseLevelSelected = true;
        game::LevelState::Reset();
        engine::Time::SetTimeScale(1.0f);
        for (int i = 1; i <= 12; i++)
            world.scenes().Add(i, "Scene" + std::to_string(i), [](engine::World&) {});
        world.input().AddSource(&input);
        engine::Analytics::Use(&analytics);
    }
    void TearDown() override {
        engine::Analytics::Use(nullptr);
        world.input().RemoveSource(&input);
        game::SceneMgr::isLoading = false;
        game::LevelState::Reset();
        ApiTestWorld::TearDown();
    }

    // The facade with ads on, the level run manager, the pool and the HUD, started.
    void BuildLevel(const game::LevelHudOptions& options = {}) {
        StartedApi([&](game::API& api) {
            auto& overlay = world.CreateObject("Loading");
            api.loadingObj = &overlay;
            api.AndroidApiInfor = AdSettings();
        });
        world.CreateObject("Transition").AddComponent<game::TransitionFX>();
        world.BeginBuild();
        auto& fireObject = world.CreateObject("FireBoy");
        fireObject.SetTag("Player");
        fireObject.AddComponent<engine::Rigidbody2D>();
        fire = &fireObject.AddComponent<game::FireController>();
        auto& iceObject = world.CreateObject("IceGirl");
        iceObject.SetTag("PlayerIce");
        iceObject.AddComponent<engine::Rigidbody2D>();
        ice = &iceObject.AddComponent<game::IceController>();
        manager = &world.CreateObject("GameManager").AddComponent<game::GameManager>();
        pool = &world.CreateObject("PoolingManager").AddComponent<game::PoolingManager>();
        hudRoot = &game::BuildLevelHud(world, options);
        world.EndBuild();
        hud = hudRoot->GetComponent<game::GamePlayCanvasController>();
        run.Step(2);
    }

    // The object of that name, active or not (the test stops when there is none).
    engine::GameObject& Named(const std::string& name) {
        for (const auto& o : world.objects())
            if (!o->destroyPending() && o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error("no object " + name);
    }
    // A player's tap on the centre of the named object.
    bool Click(const std::string& name) {
        auto* rect = Named(name).GetComponent<engine::RectTransform>();
        return rect && ui.Tap(rect->screenRect().center());
    }
    std::string Page() const {
        auto* m = world.FindObjectOfType<game::UIManager>();
        return m ? m->GetCurrentPage() : "";
    }
    // A rewarded video from its start to its end, watched (true) or closed early.
    void FinishVideo(bool watched) {
        run.Step(40);  // the loading overlay
        ads.Fire(engine::AdNotice::RewardedDisplayed, "reward-1");
        if (watched) ads.Fire(engine::AdNotice::RewardedReceivedReward, "reward-1");
        ads.Fire(engine::AdNotice::RewardedHidden, "reward-1");
    }

    // How many analytics reports read as a line holding every one of the parts.
    int Reports(std::initializer_list<std::string_view> parts) const {
        int n = 0;
        for (const std::string& line : analytics.Described()) {
            bool all = true;
            for (std::string_view part : parts)
                all = all && line.find(part) != std::string::npos;
            n += all;
        }
        return n;
    }

    engine::RecordingAnalytics analytics;
    engine::UiSystem ui{world};
    engine::ScriptedInput input;
    engine::Ref<game::FireController> fire;
    engine::Ref<game::IceController> ice;
    engine::Ref<game::GameManager> manager;
    engine::Ref<game::PoolingManager> pool;
    engine::Ref<engine::GameObject> hudRoot;
    engine::Ref<game::GamePlayCanvasController> hud;
};

}  // namespace testing_support
