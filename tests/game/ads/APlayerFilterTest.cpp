// The start-up player filter: restricted languages and regions stay on the start-up scene,
// everyone else goes on home, after the IP lookup when one is set.
#include "game/ads/APlayerFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/LocalHttpServer.h"
#include "engine/services/Reachability.h"
#include "engine/time/HeadlessRunner.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"

namespace {

using game::APlayerFilter;

// The order matters to the fixture: saved[i] holds the old value of the i-th name here.
constexpr const char* kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Scene 0 holds the filter and scene 1 stands for home, so the active scene index is the verdict:
// 0 for a player who is held back, 1 for one let through. The locale variables, the event
// listeners, the loading flag and the reachability are process-wide, so TearDown puts them back
// for the next test.
class APlayerFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVars) {
            const char* v = std::getenv(name);
            // Copied at once, because the pointer from getenv need not survive the unsetenv below.
            // The optional keeps an unset variable apart from one set to an empty text.
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        game::EventDispatcher::ClearAllListener();
        game::SceneMgr::isLoading = false;
        // The scene builder reads ipSite each time the scene is loaded, so a test may change the
        // address between two start-ups.
        world.scenes().Add(0, "StartUp", [this](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            APlayerFilter& f = w.CreateObject("PlayerFilter").AddComponent<APlayerFilter>();
            f.IPSite = ipSite;
        });
        world.scenes().Add(1, "Home", [](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); i++) {
            if (saved[i])
                setenv(kLocaleVars[i], saved[i]->c_str(), 1);
            else
                unsetenv(kLocaleVars[i]);
        }
        game::EventDispatcher::ClearAllListener();
        game::SceneMgr::isLoading = false;
        engine::Reachability::SetReachable(true);
    }

    // Starts the game's first scene and runs up to `frames` frames; the scene it ends on.
    int RunStartUp(int frames = 240) {
        world.LoadSceneNow(0);
        engine::HeadlessRunner run(world);
        // The frame limit is what ends the run for a player who is held back: scene 1 never comes
        // and the index returned is still 0.
        run.StepUntil([&] { return world.activeSceneIndex() == 1; }, frames);
        return world.activeSceneIndex();
    }

    // Runs frames (with short real pauses, for work on other threads) until done, at most
    // `seconds` of real time.
    bool StepUntilReal(const std::function<bool()>& done, double seconds) {
        engine::HeadlessRunner run(world);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            run.Step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::vector<std::optional<std::string>> saved;
    std::string ipSite;
    // Declared before the world and so destroyed after it: lines logged while the world is torn
    // down are still captured.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(APlayerFilterTest, ChineseLanguageOrRegionStaysOnTheStartUpScene) {
    struct Case {
        const char* variable;
        const char* locale;
        int scene;
    };
    // Either half is enough to hold a player back: zh_TW is caught by its language, en_CN by its
    // region. An empty LANG and the C locale name neither and go home.
    const Case cases[] = {
        {"LANG", "zh_CN.UTF-8", 0}, {"LANG", "zh_TW", 0},
        {"LANG", "zh", 0},          {"LANG", "zh_HK.UTF-8", 0},
        {"LANG", "en_CN.UTF-8", 0}, {"LC_MESSAGES", "bo_CN", 0},
        {"LANG", "en_US.UTF-8", 1}, {"LANG", "fr_FR@euro", 1},
        {"LANG", "C.UTF-8", 1},     {"LANG", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.locale);
        setenv(c.variable, c.locale, 1);
        EXPECT_EQ(RunStartUp(), c.scene);
        // Without this, bo_CN in LC_MESSAGES would still outrank LANG in the next row and hold
        // back en_US.
        unsetenv(c.variable);
    }
}

TEST_F(APlayerFilterTest, LocaleVariablesAreReadInTheirOrder) {
    setenv("LANG", "zh_CN.UTF-8", 1);
    // LC_ALL wins over LANG, so the Chinese LANG set above must not count.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(APlayerFilter::DeviceLocale().language, "en");
    EXPECT_EQ(RunStartUp(), 1);
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "", 1);  // set but empty: the next one counts
    EXPECT_EQ(APlayerFilter::DeviceLocale().region, "CN");
    EXPECT_EQ(RunStartUp(), 0);
    EXPECT_TRUE(log.AnyContaining("(zh_CN) is restricted"));
}

TEST_F(APlayerFilterTest, WaitsForTheIpLookupBeforeGoingHome) {
    setenv("LANG", "en_US.UTF-8", 1);
    testing_support::LocalHttpServer server;
    // Both are atomic because the request handler runs on a thread of the server while the test
    // reads and sets them.
    std::atomic<int> asked{0};
    std::atomic<bool> answer{false};
    server.server().Get("/ip", [&](const httplib::Request&, httplib::Response& res) {
        asked++;
        // Holds the reply back until the test allows it, so the lookup stays open for as long as
        // the test needs.
        while (!answer)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("CN", "text/plain");  // decides nothing
    });
    ASSERT_TRUE(server.Start());
    ipSite = server.Url("/ip");

    // Declared after the server, so it is destroyed first. A failed ASSERT leaves the test early,
    // and the handler would then loop on while the server shuts down; this lets it finish.
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } release{answer};

    world.LoadSceneNow(0);
    ASSERT_TRUE(StepUntilReal([&] { return asked > 0; }, 10));
    // The request has arrived and cannot be answered yet, so only the open lookup can keep this
    // English player on scene 0.
    engine::HeadlessRunner(world).Step(120);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    answer = true;
    EXPECT_TRUE(StepUntilReal([&] { return world.activeSceneIndex() == 1; }, 10));

    // Offline, or with no lookup address: straight home without asking.
    asked = 0;
    // The address is still set for this run, so only being offline can prevent the request. The
    // next run turns it round: online, but without an address.
    engine::Reachability::SetReachable(false);
    EXPECT_EQ(RunStartUp(), 1);
    ipSite.clear();
    engine::Reachability::SetReachable(true);
    EXPECT_EQ(RunStartUp(), 1);
    EXPECT_EQ(asked, 0);
}

}  // namespace
