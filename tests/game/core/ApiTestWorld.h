#pragma once
// A world for the tests of the service facade: an in-memory profile, the scripted ad network
// bound, a toast manager whose text can be read, and every static of the facade reset.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Reachability.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Text.h"
#include "game/core/API.h"
#include "game/core/EventDispatcher.h"
#include "game/home/ToastMgr.h"

namespace testing_support {

class ApiTestWorld : public ::testing::Test {
protected:
    static constexpr const char* kPrefix = "test_";
    static constexpr const char* kAppKey = "test_apiInfor_android";

    void SetUp() override {
        ResetStatics();
        engine::Reachability::SetReachable(true);
        engine::Prefs::Use(store.get());
        engine::AdNetwork::Use(&ads);
        // The toast panel of the home scene.
        auto& panel = world.CreateObject("Toast");
        auto& label = world.CreateObject("ToastText", &panel.transform());
        toastText = &label.AddComponent<engine::Text>();
        panel.SetActive(false);
        auto& toast = world.CreateObject("ToastMgr").AddComponent<game::ToastMgr>();
        toast.toastPanel = &panel;
        toast.text = toastText;
    }
    void TearDown() override {
        engine::AdNetwork::Use(nullptr);
        engine::Prefs::Use(nullptr);
        engine::Reachability::SetReachable(true);
        ResetStatics();
    }

    static void ResetStatics() {
        game::API::UseRemoteConfig(nullptr);
        game::API::SetDebugLines(true);
        game::API::MessagingToken.clear();
        game::API::OnSetDefault.clear();
        game::API::OnFetchCompleted.clear();
        game::API::EventOnTokenReceived.clear();
        game::API::EventOnMessageReceived.clear();
        game::EventDispatcher::ClearAllListener();
    }

    // The facade as the start-up scene makes it; `scene` sets its scene values before it wakes.
    game::API& MakeApi(const std::function<void(game::API&)>& scene = {}) {
        world.BeginBuild();
        auto& object = world.CreateObject("API");
        world.DontDestroyOnLoad(object);
        auto& api = object.AddComponent<game::API>();
        api.Prefix = kPrefix;
        if (scene) scene(api);
        world.EndBuild();
        return api;
    }

    // Ad settings whose placements are all on, with unit ids "banner-1", "inter-1", "reward-1".
    static game::ApiInfor AdSettings() {
        game::ApiInfor s;
        s.IsUseBanner = s.IsUseInterstitial = s.IsUseReward = true;
        s.BannerId = "banner-1";
        s.InterstitialId = "inter-1";
        s.RewardId = "reward-1";
        s.AdSdkKey = "sdk-key-not-for-logs";
        s.TimeLoading = 0.5f;
        return s;
    }

    // A facade started through the scripted remote configuration (the fetch answered with the
    // registered defaults), its ad manager initialised on the scripted network.
    game::API& StartedApi(const std::function<void(game::API&)>& scene = {}) {
        game::API::UseRemoteConfig(&remote);
        game::API& api = MakeApi(scene);
        run.Step(2);
        EXPECT_TRUE(remote.CompleteFetch(true));
        run.Step(1);
        ads.Fire(engine::AdNotice::SdkInitialized);
        ads.ClearCalls();
        return api;
    }

    // Declared first: destroyed after the world.
    engine::ScriptedAdNetwork ads;
    engine::ScriptedRemoteConfig remote;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::Ref<engine::Text> toastText;
};

}  // namespace testing_support
