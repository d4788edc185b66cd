// The level HUD's behaviour: the magnet timer, the skips, the revive offer, pause and leaving
// the level, the switches, the controls and the bar of word letters.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "HudTestWorld.h"
#include "engine/scene/Transform.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSdlInput.h"
#include "game/core/EventDispatcher.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/level/Controlinking.h"
#include "game/level/LetterSlotController.h"

namespace game {
namespace {

using engine::AdNotice;

class GamePlayCanvasControllerTest : public testing_support::HudTestWorld {
protected:
    void SetUp() override {
        HudTestWorld::SetUp();
        for (EventID id : {EventID::ActiveMagnet, EventID::DeActiveMagnet, EventID::PauseGame,
                           EventID::ContinueGame, EventID::SetSound})
            EventDispatcher::RegisterListener(nullptr, id, 77,
                                              [this, id](engine::Component*, const std::any& p) {
                                                  posts.push_back(id);
                                                  if (id == EventID::SetSound)
                                                      soundParams.push_back(std::any_cast<bool>(p));
                                              });
    }
    int Posts(EventID id) const {
        return static_cast<int>(std::count(posts.begin(), posts.end(), id));
    }
    // Level 4 (3 unlocked, 300 gold) with the revive offer open and both ads ready.
    void OpenReviveOffer() {
        GameConfig::SetCurrentLevel(4);
        GameConfig::SetLevelUnlocked(3);
        GameConfig::SetGold(300.0f);
        BuildLevel();
        ice->isDead = true;
        manager->Die();
        run.Step(30);
        ads.SetInterstitialReady(true);
        ads.SetRewardedReady(true);
    }
    engine::GameObject& MagnetTimer() { return Named("MagnetTimer"); }
    std::string MagnetText() { return Named("MagnetTime").GetComponent<engine::Text>()->text; }

    std::vector<EventID> posts;
    std::vector<bool> soundParams;
};

TEST_F(GamePlayCanvasControllerTest, MagnetTimeCountsDownInGameTimeAndCarriesOverInTheProfile) {
    GameConfig::SetMagnetTime(65.0f);
    BuildLevel();
    EXPECT_EQ(Posts(EventID::ActiveMagnet), 1);
    EXPECT_TRUE(MagnetTimer().activeSelf());
    EXPECT_EQ(MagnetText(), "01:05");
    EXPECT_FLOAT_EQ(GamePlayCanvasController::useMagnet, 65.0f);
    run.StepSeconds(1.0);
    EXPECT_EQ(MagnetText(), "01:04");
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 64.0f);  // what is left carries over

    // Frozen (paused): the countdown stands still.
    engine::Time::SetTimeScale(0.0f);
    run.StepSeconds(3.0);
    EXPECT_EQ(MagnetText(), "01:04");
    engine::Time::SetTimeScale(1.0f);

    run.StepSeconds(63.0);
    EXPECT_EQ(MagnetText(), "00:01");
    EXPECT_EQ(Posts(EventID::DeActiveMagnet), 0);
    run.StepSeconds(1.1);
    EXPECT_FALSE(MagnetTimer().activeSelf());
    EXPECT_EQ(Posts(EventID::DeActiveMagnet), 1);
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 0.0f);
    EXPECT_FLOAT_EQ(GamePlayCanvasController::useMagnet, 0.0f);
    EXPECT_FALSE(hud->MagnetRunning());
}

TEST_F(GamePlayCanvasControllerTest, ASecondMagnetPickupOnlyRaisesTheTimeLeft) {
    BuildLevel();  // no stored time: the timer hides at once
    EXPECT_FALSE(MagnetTimer().activeSelf());
    posts.clear();

    GameConfig::SetMagnetTime(30.0f);  // the pickup pays its time into the profile
    hud->ActiveMagnet(true);
    EXPECT_TRUE(hud->justActive);
    EXPECT_EQ(Posts(EventID::ActiveMagnet), 1);
    EXPECT_EQ(MagnetText(), "00:30");
    run.StepSeconds(5.0);
    EXPECT_EQ(MagnetText(), "00:25");

    GameConfig::SetMagnetTime(GameConfig::MagnetTime() + 30.0f);
    hud->ActiveMagnet(true);
    EXPECT_EQ(Posts(EventID::ActiveMagnet), 1) << "the running countdown goes on";
    EXPECT_FLOAT_EQ(GamePlayCanvasController::useMagnet, 55.0f);
    run.StepSeconds(1.0);
    EXPECT_EQ(MagnetText(), "00:54");

    // Once it ran out, a later pickup starts the countdown again.
    run.StepSeconds(55.0);
    EXPECT_FALSE(MagnetTimer().activeSelf());
    GameConfig::SetMagnetTime(10.0f);
    hud->ActiveMagnet(true);
    EXPECT_TRUE(hud->MagnetRunning());
    EXPECT_TRUE(MagnetTimer().activeSelf());
    EXPECT_EQ(MagnetText(), "00:10");
}

TEST_F(GamePlayCanvasControllerTest, MagnetTimeFormat) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},   {5, "00:05"},     {65, "01:05"}, {59.9f, "00:59"},
                 {600, "10:00"}, {6000, "100:00"}, {-3, "00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(GamePlayCanvasController::FormatMagnetTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GamePlayCanvasControllerTest, SkipByCoinsNeedsThePriceAndThenRunsTheVictory) {
    GameConfig::SetCurrentLevel(5);
    GameConfig::SetGold(299.0f);
    BuildLevel();
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_EQ(Page(), "PausePage");
    run.Step(20);  // the pause card pops in
    ASSERT_TRUE(Click("SkipCoinButton"));
    run.Step(2);
    EXPECT_EQ(toastText->text, "You are out of Golds. Visit the Store for more");
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 299.0f);
    EXPECT_EQ(Page(), "PausePage");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    run.StepSeconds(4.0);
    EXPECT_FALSE(MainMenuManager::isWin) << "no victory";

    GameConfig::SetGold(300.0f);
    GameConfig::SetCurrentScene("Level5");
    ASSERT_TRUE(Click("SkipCoinButton"));
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 0.0f);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The level run's delayed victory: unlocked and home after 3.5 s of real time (the result
    // card's time).
    run.StepSeconds(3.7);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 5);
    EXPECT_TRUE(MainMenuManager::isWin);
    EXPECT_TRUE(SceneMgr::isLoading);
    EXPECT_EQ(Reports({"SkipLevel", "Level5", "1"}), 1);

    // A second skip of the same run takes nothing more.
    GameConfig::SetGold(300.0f);
    hud->SkipCoinBtnClick();
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 300.0f);
}

TEST_F(GamePlayCanvasControllerTest, ASkipByCoinsPaysAtHomeOnlyTheCoinsOfThisRun) {
    MainMenuManager::collectedWinGold = 700;  // the last won level's, paid already
    GameConfig::SetGold(300.0f);
    BuildLevel();
    EXPECT_EQ(MainMenuManager::collectedWinGold, 0) << "a run starts with nothing collected";
    manager->CollectCoin(100);
    hud->SkipCoinBtnClick();
    run.StepSeconds(3.7);
    EXPECT_TRUE(MainMenuManager::isWin);
    EXPECT_EQ(MainMenuManager::collectedWinGold, 100);
}

// A skip by coins ends the level by itself on real time: a death on the way opens no revive
// offer (frozen, with a video that would end with no level to revive), and no way out or second
// skip is taken; the skip still goes home with its win.
TEST_F(GamePlayCanvasControllerTest, ADeathAfterASkipByCoinsOpensNoReviveOffer) {
    GameConfig::SetCurrentLevel(12);  // past MergeLevelMax: the skip goes home
    GameConfig::SetGold(300.0f);
    BuildLevel();
    ads.SetRewardedReady(true);
    hud->SkipCoinBtnClick();
    ASSERT_TRUE(hud->Leaving());
    ice->isDead = true;
    manager->Die();
    run.Step(30);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    hud->ReviveAdsBtnClick();
    hud->NoReviveBtnClick();
    hud->SkipAdsBtnClick();
    run.StepSeconds(3.7);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 12);
    EXPECT_TRUE(MainMenuManager::isWin);
}

TEST_F(GamePlayCanvasControllerTest, ReviveOfferPaysOnAWatchedVideoAndStaysOpenOtherwise) {
    BuildLevel();
    ice->isDead = true;
    manager->Die();  // no heart left: frozen, the offer opens
    run.Step(30);
    ASSERT_EQ(Page(), "RevivePage");
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Named("ReviveCard").transform().localScale().x, 1.0f) << "popped in unscaled";

    // The video fails: Cancel is recorded and nothing else changes.
    ads.SetRewardedReady(true);
    ASSERT_TRUE(Click("ReviveAdsButton"));
    FinishVideo(false);
    run.Step(2);
    EXPECT_EQ(Page(), "RevivePage");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Reports({"RewardVideoAd", "Cancel", "Revive"}), 1)
        << ::testing::PrintToString(analytics.Described());
    EXPECT_EQ(Reports({"Completed"}), 0);

    // Watched: the level run revives, time runs, the game page is back.
    ads.SetRewardedReady(true);
    ASSERT_TRUE(Click("ReviveAdsButton"));
    FinishVideo(true);
    run.Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_FALSE(ice->isDead);
    EXPECT_EQ(Reports({"RewardVideoAd", "Completed", "Revive"}), 1);
}

TEST_F(GamePlayCanvasControllerTest, SkipByAdUnlocksTheLevelAndLoadsTheNextOnAWatchedVideo) {
    GameConfig::SetCurrentLevel(4);
    GameConfig::SetLevelUnlocked(2);
    BuildLevel();
    ads.SetRewardedReady(true);
    ASSERT_TRUE(Click("SkipAdsButton"));
    FinishVideo(false);
    EXPECT_EQ(Reports({"RewardVideoAd", "Cancel", "SkipInGame"}), 1);
    EXPECT_EQ(GameConfig::CurrentLevel(), 4);
    EXPECT_FALSE(SceneMgr::isLoading);

    ads.SetRewardedReady(true);
    ASSERT_TRUE(Click("SkipAdsButton"));
    FinishVideo(true);
    EXPECT_EQ(Reports({"RewardVideoAd", "Completed", "SkipInGame"}), 1);
    EXPECT_EQ(Reports({"Lv_Com4"}), 1);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 4);
    EXPECT_EQ(GameConfig::CurrentLevel(), 5);
    EXPECT_FALSE(MainMenuManager::isChooseLevelSelected);
    EXPECT_TRUE(SceneMgr::isLoading);
    run.Step(2);
    EXPECT_EQ(toastText->text, "Skip Level");
}

TEST_F(GamePlayCanvasControllerTest, PauseFreezesAndAReplayWaitsForTheInterstitialStillFrozen) {
    GameConfig::SetCurrentLevel(3);
    BuildLevel();
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Page(), "PausePage");
    EXPECT_EQ(Posts(EventID::PauseGame), 1);
    run.Step(20);

    ads.SetInterstitialReady(true);
    ASSERT_TRUE(Click("ReplayButton"));
    ASSERT_TRUE(Click("ReplayButton"));  // a second click asks for nothing more
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "frozen while the interstitial runs";
    EXPECT_FALSE(SceneMgr::isLoading);
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(SceneMgr::isLoading) << "the same level loads again";
}

TEST_F(GamePlayCanvasControllerTest, ResumeAndThePauseButtonOfTheKeyboard) {
    BuildLevel();
    input.Press("Pause", run.framesRun() + 1);
    run.Step(2);
    EXPECT_EQ(Page(), "PausePage");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    input.Press("Pause", run.framesRun() + 1);
    run.Step(2);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Posts(EventID::ContinueGame), 1);

    // Over the revive offer the pause key does nothing.
    manager->Die();
    input.Press("Pause", run.framesRun() + 1);
    run.Step(2);
    EXPECT_EQ(Page(), "RevivePage");
}

// While playing the arrows are the characters'; over the pause and revive pages they move
// between the page's buttons, which the shade keeps them inside.
TEST_F(GamePlayCanvasControllerTest, TheKeysMoveBetweenButtonsOnlyOverAPopupPage) {
    BuildLevel();
    run.Step(1);
    engine::UiSdlInput keys(ui);
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return keys.Handle(e);
    };
    auto focusedIn = [&](const char* panel) {
        const engine::Selectable* f = ui.focused();
        for (const engine::Transform* t = f ? &f->transform() : nullptr; t; t = t->parent())
            if (t->gameObject().name() == panel) return true;
        return false;
    };
    EXPECT_FALSE(key(SDLK_RIGHT)) << "the characters' arrow";
    EXPECT_EQ(ui.focused(), nullptr);

    hud->PauseBtnClick();
    EXPECT_TRUE(key(SDLK_DOWN));
    EXPECT_TRUE(focusedIn("PausePanel"));
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN}) {
        key(k);
        EXPECT_TRUE(focusedIn("PausePanel"));
    }
    ui.SetFocus(hud->resumeButton.get());
    EXPECT_TRUE(key(SDLK_RETURN));
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_FALSE(key(SDLK_LEFT));
    EXPECT_FALSE(key(SDLK_SPACE)) << "the jump";

    manager->Die();
    run.Step(1);
    ASSERT_EQ(Page(), "RevivePage");
    EXPECT_TRUE(key(SDLK_UP));
    EXPECT_TRUE(focusedIn("RevivePanel"));
    // Back to the game page from outside the HUD's controller, as a revived character does.
    game::UIManager::Instance().ShowPage("GamePage");
    run.Step(1);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_FALSE(key(SDLK_UP));
}

TEST_F(GamePlayCanvasControllerTest, HomeAndNoReviveLeaveThroughTheInterstitial) {
    BuildLevel();
    ads.SetInterstitialReady(true);
    hud->HomeBtnClick();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    run.Step(40);
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_TRUE(MainMenuManager::isHome);
    EXPECT_TRUE(SceneMgr::isLoading);

    // While a load is on its way another leave is ignored.
    MainMenuManager::isWin = true;
    hud->NoReviveBtnClick();
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
    EXPECT_TRUE(MainMenuManager::isWin);
}

// Once No on the revive offer has the level leaving, its other buttons and both skips take
// nothing: no video for a revive with no level left, no coins, no second scene load.
TEST_F(GamePlayCanvasControllerTest, ALeavingLevelTakesNoReviveAndNoSkip) {
    OpenReviveOffer();
    hud->NoReviveBtnClick();  // the interstitial before home is on its way
    ASSERT_TRUE(hud->Leaving());
    hud->ReviveAdsBtnClick();
    hud->SkipAdsBtnClick();
    hud->SkipCoinBtnClick();
    run.StepSeconds(4.0);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 300.0f);
    EXPECT_FALSE(manager->isCalWin) << "no victory of a skip";
    EXPECT_EQ(GameConfig::LevelUnlocked(), 3);
    EXPECT_EQ(GameConfig::CurrentLevel(), 4);
}

// While the revive video is asked for (its loading overlay, then the video), the level stays:
// No, replay, home, both skips, the pause and a second video take nothing, so the video the
// player watches still has its level to revive. Once it answers, the offer's buttons work again.
TEST_F(GamePlayCanvasControllerTest, NoWayOutWhileTheReviveVideoIsAskedFor) {
    OpenReviveOffer();
    ASSERT_TRUE(Click("ReviveAdsButton"));
    ASSERT_TRUE(hud->reviveAsked());
    hud->NoReviveBtnClick();
    hud->ReplayBtnClick();
    hud->HomeBtnClick();
    hud->SkipAdsBtnClick();
    hud->SkipCoinBtnClick();
    hud->PauseBtnClick();
    hud->ReviveAdsBtnClick();
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 0);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1) << "one video";
    EXPECT_FALSE(SceneMgr::isLoading);
    EXPECT_FALSE(hud->paused());
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 300.0f);
    EXPECT_FALSE(manager->isCalWin);

    // The video is closed before its end: the offer is back, and No leaves.
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_FALSE(hud->reviveAsked());
    ASSERT_EQ(Page(), "RevivePage");
    hud->NoReviveBtnClick();
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
}

// While the skip video is asked for, the level stays as it is (no skip by coins, no home, no
// replay, no pause, no second video); a video that ends once the level has been won meanwhile
// skips nothing and reports the level once.
TEST_F(GamePlayCanvasControllerTest,
       NoWayOutWhileTheSkipVideoIsAskedForAndALateAnswerSkipsNothing) {
    GameConfig::SetCurrentLevel(12);  // past MergeLevelMax: the win goes home
    GameConfig::SetLevelUnlocked(11);
    GameConfig::SetGold(300.0f);
    BuildLevel();
    ads.SetRewardedReady(true);
    ASSERT_TRUE(Click("SkipAdsButton"));
    ASSERT_TRUE(hud->skipAsked());
    hud->SkipCoinBtnClick();
    hud->HomeBtnClick();
    hud->ReplayBtnClick();
    hud->PauseBtnClick();
    hud->SkipAdsBtnClick();
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1) << "one video";
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 0);
    EXPECT_FLOAT_EQ(GameConfig::Gold(), 300.0f);
    EXPECT_FALSE(hud->paused());
    EXPECT_FALSE(SceneMgr::isLoading);

    // Both characters reach their doors while the video plays: the level is won and on its way.
    OpenDoor::openFire = true;
    openDoorIce::openIce = true;
    manager->CheckWin(0);
    ASSERT_TRUE(hud->Leaving());
    FinishVideo(true);
    EXPECT_FALSE(hud->skipAsked());
    EXPECT_EQ(Reports({"RewardVideoAd", "Completed", "SkipInGame"}), 1);
    EXPECT_EQ(Reports({"Lv_Com12"}), 0) << "the win reports it at home, once";
    EXPECT_EQ(GameConfig::CurrentLevel(), 12);
    EXPECT_FALSE(SceneMgr::isLoading) << "the victory loads home, not the skip";
}

// After the win the level goes home with its coins by itself: no pause page opens over the
// victory, and no way out (Home, Replay, No on a revive offer) drops the win and the coins.
TEST_F(GamePlayCanvasControllerTest, NoPauseAndNoWayOutOverTheVictory) {
    GameConfig::SetCurrentLevel(12);  // past MergeLevelMax: the win goes home
    BuildLevel();
    manager->CollectCoin(200);
    game::OpenDoor::openFire = game::openDoorIce::openIce = true;
    manager->CheckWin(0);
    ASSERT_TRUE(GameManager::LevelWon());
    Click("PauseButton");
    run.Step(2);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    hud->HomeBtnClick();  // nor does any other way out take it
    hud->ReplayBtnClick();
    hud->NoReviveBtnClick();
    run.StepSeconds(4.0);
    EXPECT_TRUE(MainMenuManager::isWin);
    EXPECT_EQ(MainMenuManager::collectedWinGold, 200);
}

TEST_F(GamePlayCanvasControllerTest, SwitchesFlipTheProfileAndTheirChecks) {
    BuildLevel();
    EXPECT_TRUE(Named("Check").activeSelf());
    hud->MusicBtnClick();
    EXPECT_FALSE(GameConfig::UseMusic());
    hud->SoundFXBtnClick();
    hud->SoundFXBtnClick();
    EXPECT_TRUE(GameConfig::UseSoundFX());
    EXPECT_EQ(soundParams, (std::vector<bool>{false, true}));
    hud->VibrateBtnClick();
    EXPECT_FALSE(GameConfig::UseVibrate());
    EXPECT_FALSE(hud->musicCheck->activeSelf());
    EXPECT_TRUE(hud->soundFXCheck->activeSelf());
    EXPECT_FALSE(hud->vibrateCheck->activeSelf());
}

TEST_F(GamePlayCanvasControllerTest, ControlsHideOnVictoryAndDeathAndComeBackOnRevive) {
    BuildLevel();
    engine::GameObject& controls = Named("ControlUI");
    for (auto [id, shown] : {std::pair{EventID::Victory, false},
                             {EventID::RevivePlayer, true},
                             {EventID::PlayerDead, false},
                             {EventID::RevivePlayer, true}}) {
        EventDispatcher::PostEvent(nullptr, id);
        EXPECT_EQ(controls.activeSelf(), shown) << ToString(id);
    }
    // Releasing the controls lets go of a held pad.
    auto* right = Named("RightButton").GetComponent<engine::OnScreenButton>();
    auto* rect = right->gameObject().GetComponent<engine::RectTransform>();
    ui.PointerDown(rect->screenRect().center(), 3);
    run.Step(1);
    EXPECT_TRUE(right->held());
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
    hud->ResetControl();
    run.Step(1);
    EXPECT_FALSE(right->held());
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
    hud->DisableMove(false);
    EXPECT_FALSE(Named("MoveButtons").activeSelf());
}

TEST_F(GamePlayCanvasControllerTest, ASixLetterWordGivesA350WideBarWithSlotsEvery60) {
    BuildLevel();
    const std::vector<LetterInGameInfo> word = {{0, 'F'}, {1, 'R'}, {2, 'O'},
                                                {3, 'Z'}, {4, 'E'}, {5, 'N'}};
    manager->letterCurrentCollected = {{1, 'R'}};  // collected in an earlier level
    hud->SpawnLetterSlot(word);
    auto* bar = hud->wordParentRect.get();
    EXPECT_EQ(bar->sizeDelta, glm::vec2(350.0f, 50.0f));
    ASSERT_EQ(hud->listLetterSlotController.size(), 6u);
    for (int i = 0; i < 6; i++) {
        LetterSlotController& slot = *hud->listLetterSlotController[static_cast<std::size_t>(i)];
        auto* rect = slot.gameObject().GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x + 175.0f, 25.0f + 60.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(slot.delay(), 0.1f * static_cast<float>(i));
        EXPECT_EQ(slot.GetID(), i);
        EXPECT_EQ(slot.collected(), i == 1) << i;
    }
    // Spawned again (a shorter word): the old slots go.
    hud->SpawnLetterSlot({{0, 'A'}, {1, 'B'}});
    run.Step(1);
    EXPECT_EQ(hud->listLetterSlotController.size(), 2u);
    EXPECT_EQ(bar->sizeDelta.x, 110.0f);
}

TEST_F(GamePlayCanvasControllerTest, ALetterFliesToItsSlotAndTheBarStaysUntil3sAfterTheLast) {
    BuildLevel();
    hud->SpawnLetterSlot({{0, 'I'}, {1, 'C'}, {2, 'E'}});
    engine::GameObject& bar = hud->wordParentRect->gameObject();
    bar.SetActive(false);

    manager->CollectLetterInGame({1, 'C'});
    hud->SetPosLetterInGame(1, {0.0f, 0.0f}, "");
    EXPECT_TRUE(bar.activeSelf());
    engine::GameObject* icon = world.Find("LetterFake");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());
    run.StepSeconds(0.6);
    EXPECT_FALSE(icon->activeSelf()) << "hidden after its 0.5 s flight";
    EXPECT_TRUE(hud->listLetterSlotController[1]->collected());
    EXPECT_FALSE(hud->listLetterSlotController[0]->collected());

    run.StepSeconds(2.0);
    manager->CollectLetterInGame({0, 'I'});
    hud->SetPosLetterInGame(0, {0.0f, 0.0f}, "");
    run.StepSeconds(2.0);
    EXPECT_TRUE(bar.activeSelf()) << "3 s after the last pickup, not the first";
    run.StepSeconds(1.2);
    EXPECT_FALSE(bar.activeSelf());
    // The icon was reused: one letter icon for both flights.
    int letters = 0;
    for (const auto& r : hud->listObjFake)
        letters += r && r->name() == "LetterFake";
    EXPECT_EQ(letters, 1);
}

TEST_F(GamePlayCanvasControllerTest, AKeyFliesIntoItsSlotAndShowsTheHudKey) {
    BuildLevel();
    engine::GameObject& key = Named("KeyFire");
    EXPECT_FALSE(key.activeSelf());
    int called = 0;
    const glm::vec2 target = hud->KeyIconWorld(true);
    hud->SetPosKey(true, {0.0f, 0.0f}, target, [&] { called++; });
    engine::GameObject* icon = world.Find("KeyFireFake");
    ASSERT_NE(icon, nullptr);
    run.StepSeconds(0.3);
    EXPECT_EQ(called, 0);
    run.StepSeconds(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(key.activeSelf());
    // The world point of the HUD key lands on the key slot.
    const glm::vec2 local = hud->WorldToLocal(target, Named("GamePanel"));
    const glm::vec2 slotCentre =
        engine::RectTransform::PlacementOf(Named("KeyFireSlot")).canvasRect().center();
    const auto panel = engine::RectTransform::PlacementOf(Named("GamePanel"));
    EXPECT_NEAR(local.x, slotCentre.x - panel.rect.center().x, 0.5f);
    EXPECT_NEAR(local.y, slotCentre.y - panel.rect.center().y, 0.5f);
}

TEST_F(GamePlayCanvasControllerTest, TheSwapButtonAndTheSwapKeySwap) {
    BuildLevel();
    ASSERT_TRUE(manager->fire);
    ASSERT_TRUE(Click("SwapButton"));
    EXPECT_FALSE(manager->fire);
    input.Press("Swap", run.framesRun() + 1);
    run.Step(2);
    EXPECT_TRUE(manager->fire);
    // Frozen, no swap.
    hud->PauseBtnClick();
    input.Press("Swap", run.framesRun() + 1);
    run.Step(2);
    EXPECT_TRUE(manager->fire);
}

// The Swap key (and the gamepad's Y) is refused whenever the on-screen swap button is hidden.
TEST_F(GamePlayCanvasControllerTest, NoSwapDuringADeathOrTheWin) {
    BuildLevel();
    GameConfig::SetHeart(1.0f);
    auto pressSwap = [&] {
        input.Press("Swap", run.framesRun() + 1);
        run.Step(2);
    };
    ASSERT_TRUE(manager->fire);
    ice->CharacterDead();
    run.Step(1);
    ASSERT_FALSE(Named("SwapButton").activeInHierarchy());
    pressSwap();
    EXPECT_TRUE(manager->fire) << "swapped onto a dead character";
    // The automatic revive brings the controls back, and the swap with them.
    run.Step(static_cast<int>(
        60.0f * (CharacterController::kReviveWait + CharacterController::kAutoReviveWait) + 10));
    ASSERT_FALSE(ice->isDead);
    ASSERT_TRUE(Named("SwapButton").activeInHierarchy());
    pressSwap();
    EXPECT_FALSE(manager->fire);

    OpenDoor::openFire = openDoorIce::openIce = true;
    manager->CheckWin(0);
    OpenDoor::openFire = openDoorIce::openIce = false;
    run.Step(1);
    ASSERT_TRUE(manager->win);
    for (int i = 0; i < 3; i++) {
        pressSwap();
        EXPECT_FALSE(manager->fire) << "swapped during the win, press " << i;
    }
}

TEST_F(GamePlayCanvasControllerTest, LevelTextShowsTheLevelAndSlidesAway) {
    GameConfig::SetCurrentLevel(7);
    BuildLevel();
    hud->SetLevelText();
    EXPECT_EQ(hud->textlv->text, "Level 7");
    auto* rect = hud->textlv->gameObject().GetComponent<engine::RectTransform>();
    const float rest = rect->anchoredPosition.y;
    run.StepSeconds(2.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, rest);
    run.StepSeconds(2.2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 800.0f);
}

}  // namespace
}  // namespace game
