// A payment is shown to the player only once it is saved: at the moment of its "Shown paid"
// log line, the profile file itself (opened afresh, as the next start-up would open it after a
// kill right then) already holds the balance the line names.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardPayment.h"
#include "game/home/MainMenuManager.h"
#include "support/TempDir.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;

TEST(ShownPaidTest, EveryPaymentIsInTheProfileFileWhenItIsShown) {
    struct Case {
        const char* name;
        std::function<void(MainMenuManager&)> pay;
        std::string line;  // the line shown, after a balance of Gold 400, Heart 1, MagnetTime 0
        std::string key;
        float saved;
    };
    using Kind = MainMenuManager::RewardKind;
    const Case cases[] = {
        {"home coin video", [](MainMenuManager& m) { m.DeliverReward(Kind::Coin, 1500); },
         "Shown paid: Gold +1500 (Gold 1900)", "Gold", 1900.0f},
        {"home heart video", [](MainMenuManager& m) { m.DeliverReward(Kind::Heart, 2); },
         "Shown paid: Heart +2 (Heart 3)", "Heart", 3.0f},
        {"home magnet videos", [](MainMenuManager& m) { m.DeliverReward(Kind::Magnet, 90); },
         "Shown paid: MagnetTime +90 (MagnetTime 90)", "MagnetTime", 90.0f},
        {"heart pickup or its video", [](MainMenuManager&) { game::RewardPayment{2}.Credit(); },
         "Shown paid: Heart +2 (Heart 3)", "Heart", 3.0f},
        {"magnet pickup or its video",
         [](MainMenuManager&) {
             game::RewardPayment{0, 12.5f}.Credit();
         },
         "Shown paid: MagnetTime +12.5 (MagnetTime 12.5)", "MagnetTime", 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir / "profile.db";
        auto store = engine::PrefStore::Open(file);
        engine::Prefs::Use(store.get());
        struct Unbind {  // after the world, whose objects may still read the profile
            ~Unbind() { engine::Prefs::Use(nullptr); }
        } unbind;
        GameConfig::SetGold(400.0f);
        GameConfig::SetHeart(1.0f);
        engine::World world;
        auto& menu = world.CreateObject("Menu").AddComponent<MainMenuManager>();

        std::vector<std::string> shown;
        std::map<std::string, float> onDisk;  // the key's value in the file at that moment
        engine::LogCapture quiet;
        const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
            if (text.rfind("Shown paid: ", 0) != 0) return;
            shown.emplace_back(text);
            onDisk[c.key] = engine::PrefStore::Open(file)->GetFloat(c.key, -1.0f);
        });
        c.pay(menu);
        engine::Log::RemoveSink(sink);

        EXPECT_EQ(shown, std::vector<std::string>{c.line});
        EXPECT_FLOAT_EQ(onDisk[c.key], c.saved) << "shown before it was saved";
    }
}

}  // namespace
