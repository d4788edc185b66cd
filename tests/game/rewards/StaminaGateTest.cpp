// The level-info screen's play button: a level costs a life of stamina.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/rewards/LivesComponent.h"
#include "game/rewards/StaminaGate.h"
#include "game/rewards/buystaminaxx.h"
#include "support/SavedProfile.h"

namespace {

using engine::GameObject;
using game::StaminaGate;

// Presses the play button of a small level-info screen and checks what it costs and where it
// leads. The constructor registers a counting Home scene and the screen, loads the screen, and the
// builder fills the fixture's pointers. A press then shows up in the lives left, the UpdateCoin
// count, the loading flag, the toast and the current page. The dispatcher's listeners and the
// loading flag are static, so they are reset both before and after each test.
class StaminaGateTest : public ::testing::Test {
protected:
    StaminaGateTest() {
        game::EventDispatcher::ClearAllListener();
        game::SceneMgr::isLoading = false;
        world.scenes().Add(1, "Home", [this](engine::World& w) {
            homeLoads++;
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(5, "LevelInfo", [this](engine::World& w) { BuildScreen(w); });
        world.LoadSceneNow(5);
        // Registered after the load, so events posted while the screen is built are not counted.
        game::EventDispatcher::RegisterListener(nullptr, game::EventID::UpdateCoin, 1,
                                                [this](auto*, auto&) { coinUpdates++; });
        // The first test reads the cost and level texts with no step of its own, so they need this
        // frame.
        run.Step(1);
    }
    // The listener captures this fixture and would outlive it if it stayed registered.
    ~StaminaGateTest() override {
        game::EventDispatcher::ClearAllListener();
        game::SceneMgr::isLoading = false;
    }

    void BuildScreen(engine::World& w) {
        w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        auto& toastPanel = w.CreateObject("Toast");
        toastText =
            &w.CreateObject("ToastText", &toastPanel.transform()).AddComponent<engine::Text>();
        auto& toast = w.CreateObject("ToastMgr").AddComponent<game::ToastMgr>();
        toast.toastPanel = &toastPanel;
        toast.text = toastText;
        auto& ui = w.CreateObject("UIManager").AddComponent<game::UIManager>();
        game::Page info, refill;
        info.name = "LevelInfo";
        info.default_page = true;
        refill.name = "RefillPage";
        // The pages are copied into the list, so their names and the default flag must be set
        // before this line.
        ui.pages = {info, refill};
        ui_ = &ui;
        auto& screen = w.CreateObject("LevelInfo");
        lives = &screen.AddComponent<game::LivesComponent>();
        gate = &screen.AddComponent<StaminaGate>();
        play = &w.CreateObject("Play").AddComponent<engine::Button>();
        gate->playButton = play;
        gate->costText = &w.CreateObject("Cost").AddComponent<engine::Text>();
        gate->levelText = &w.CreateObject("Level").AddComponent<engine::Text>();
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
    // These stay null until BuildScreen runs, which happens inside the constructor's
    // LoadSceneNow(5).
    engine::Text* toastText = nullptr;
    game::UIManager* ui_ = nullptr;
    game::LivesComponent* lives = nullptr;
    StaminaGate* gate = nullptr;
    engine::Button* play = nullptr;
    int homeLoads = 0;
    int coinUpdates = 0;
};

TEST_F(StaminaGateTest, PlayTakesALifeAndGoesHome) {
    EXPECT_EQ(gate->costText->text, "Cost :1");
    EXPECT_EQ(gate->levelText->text, "Level 1");
    play->Press();
    EXPECT_EQ(lives->Lives(), 4);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_TRUE(game::SceneMgr::isLoading);
    // The loading flag set by the first press is what blocks this one.
    play->Press();  // a second press while loading does nothing
    EXPECT_EQ(coinUpdates, 1);
    // Home loads only once the transition has run, so the count is read after 120 frames.
    run.Step(120);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(StaminaGateTest, WithTooFewLivesOnlyTheToastAndTheRefillPageShow) {
    // Taking the lives directly posts no UpdateCoin, so the zero count below speaks for the button
    // alone.
    ASSERT_TRUE(lives->ConsumeLives(5));
    // Only the number of entries is compared later, which shows that a refused press adds no key;
    // the lives value is checked apart.
    const auto before = profile->Entries();
    play->Press();
    run.Step(2);
    EXPECT_EQ(toastText->text, "You are out of Stamina.");
    EXPECT_EQ(ui_->currentPage, "RefillPage");
    EXPECT_EQ(coinUpdates, 0);
    EXPECT_FALSE(game::SceneMgr::isLoading);
    EXPECT_EQ(profile->Entries().size(), before.size());
    EXPECT_EQ(profile->GetInt(game::LivesComponent::kLivesKey), 0);
    // As many frames as the successful press gets, so a transition started by mistake would show.
    run.Step(120);
    EXPECT_EQ(homeLoads, 0);
}

TEST_F(StaminaGateTest, TheOutOfStaminaPopupClosesOrGoesToTheShop) {
    GameObject& popup = world.CreateObject("buystaminaxx");
    auto& buy = popup.AddComponent<game::buystaminaxx>();
    buy.Close();
    EXPECT_FALSE(popup.activeSelf());
    // Works although Close has just made the popup inactive.
    buy.GoShop();
    run.Step(120);
    EXPECT_EQ(homeLoads, 1);
}

}  // namespace
