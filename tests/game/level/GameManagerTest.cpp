// The level run: the start, the swap, the win checked once, both victory step lists and their
// endings (home or straight into the next level), the interstitial rule, death and revive, the
// word letters and the characters' level seams.
#include "game/level/GameManager.h"
#include "game/skins/MixSkinManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/audio/GameSoundBank.h"
#include "game/characters/CharacterController.h"
#include "game/characters/LetterIngameController.h"
#include "game/core/ApiTestWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/home/MainMenuManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/LevelState.h"
#include "game/level/PoolingManager.h"

namespace {

using game::CharacterController;
using game::GameConfig;
using game::GameManager;
using game::LetterInGameInfo;
using game::MainMenuManager;

// The facade's world with the fixture level doors.tmj loaded as the scene of a level: the
// characters, both doors, the effect pool, the follow camera and the level run.
class GameManagerTest : public testing_support::ApiTestWorld {
protected:
    // The base set-up runs first because the lines below use its world. The win flags, the
    // collected gold, the loading flag and the level state are static and would otherwise carry
    // over from the test before.
    void SetUp() override {
        ApiTestWorld::SetUp();
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        game::LevelState::Reset();
        MainMenuManager::isWin = MainMenuManager::isWordComplete = false;
        MainMenuManager::collectedWinGold = 0;
        game::SceneMgr::isLoading = false;
        game::GameSoundBank::Spawn(world);
        world.scenes().Add(1, "Home", [](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        });
        // All twelve levels load the same map, so a test that changes the level number changes
        // nothing else. Level n is registered as scene n + 1, since index 1 is Home: level 5 is
        // scene 6.
        for (int level = 1; level <= 12; level++)
            world.scenes().Add(level + 1, "Level" + std::to_string(level), [](engine::World& w) {
                w.CreateObject("Transition").AddComponent<game::TransitionFX>();
                engine::MapReport report;
                EXPECT_TRUE(level_test::GamePrefabs().LoadFile(
                    w, level_test::LevelFixture("doors.tmj"), report));
                w.CreateObject("PoolingManager")
                    .AddComponent<game::PoolingManager>()
                    .UseDefaultEffects();
                w.CreateObject("MixSkinManager").AddComponent<game::MixSkinManager>();
                w.CreateObject("Main Camera").AddComponent<engine::FollowCamera>();
                // The run is added last, after the characters from the map, the effect pool and
                // the camera it works with.
                w.CreateObject("GameManager").AddComponent<GameManager>();
            });
    }
    // The onPost hook may hold references to a test's local variables, so it is cleared here. The
    // base tear-down comes last, as the set-up began with it.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        game::EventDispatcher::onPost = nullptr;
        game::LevelState::Reset();
        ApiTestWorld::TearDown();
    }

    // The level number is stored before the scene loads, because the run reads it when it starts;
    // two frames then let that start happen. The returned reference belongs to the loaded scene
    // and is no longer valid once another scene loads.
    GameManager& Play(int level) {
        GameConfig::SetCurrentLevel(level);
        world.LoadSceneNow(level + 1);
        run.Step(2);
        GameManager* gm = GameManager::LiveInstance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    CharacterController& Fire(GameManager& gm) { return *CharacterController::Of(*gm.Pfire); }
    CharacterController& Ice(GameManager& gm) { return *CharacterController::Of(*gm.Pwater); }

    // The doors report both characters in with their keys.
    static void BothDoorsOpen(GameManager& gm) {
        game::OpenDoor::openFire = true;
        game::openDoorIce::openIce = true;
        // The 0 stands for a win without a rescued skin. The win needs both static door flags, and
        // CheckWin is the call that reads them.
        gm.CheckWin(0);
    }

    // It stops at the first frame on which the scene is up and returns false when the limit passes
    // without it.
    bool SceneIs(int index, int maxFrames) {
        return run.StepUntil([&] { return world.activeSceneIndex() == index; }, maxFrames);
    }
};

TEST_F(GameManagerTest, StartCountsTheLevelOnceFindsTheCharactersAndBindsTheirSeams) {
    // One less than the level to be played, so that starting level 5 is a first start and raises
    // the stored value.
    GameConfig::SetLastestLevel(4);
    GameManager& gm = Play(5);
    EXPECT_EQ(GameConfig::LastestLevel(), 5);
    EXPECT_EQ(gm.levelIndex, 6);
    ASSERT_TRUE(gm.Pfire && gm.Pwater);
    EXPECT_EQ(gm.Pfire->tag(), "Player");
    EXPECT_EQ(gm.Pwater->tag(), "PlayerIce");
    ASSERT_NE(gm.followCamera(), nullptr);
    // The camera follows one character at a time, the fire one at the start.
    ASSERT_EQ(gm.followCamera()->targets.size(), 1u);
    EXPECT_EQ(gm.followCamera()->targets[0].get(), gm.Pfire.get());
    ASSERT_TRUE(CharacterController::isFireControlled);
    EXPECT_TRUE(CharacterController::isFireControlled());
    // The hook reads the run's field at the moment of the call. A copy taken when it was bound
    // would still say true here.
    gm.fire = false;
    EXPECT_FALSE(CharacterController::isFireControlled());

    // Leaving the level unbinds them.
    world.LoadSceneNow(1);
    EXPECT_EQ(GameManager::LiveInstance(), nullptr);
    // These hooks are static and lead into the run that has just gone. The characters of the next
    // scene must find them empty until a new run binds its own.
    EXPECT_FALSE(CharacterController::isFireControlled);
    EXPECT_FALSE(CharacterController::levelDie);
    EXPECT_FALSE(CharacterController::doorVictoryX);

    // A replay of a started level does not count it again.
    GameConfig::SetLastestLevel(9);
    Play(5);
    EXPECT_EQ(GameConfig::LastestLevel(), 9);
}

// Time's scale outlives the scene: a level left frozen (a death, or an ad, just as it went)
// must not start the next level frozen.
TEST_F(GameManagerTest, ALevelStartsWithItsTimeRunningWhateverTheSceneBeforeLeft) {
    Play(2);
    // The scale is set after level 2 has started, so the 1 seen below comes from the start of
    // level 3.
    engine::Time::SetTimeScale(0.0f);
    Play(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, SwapHandsControlAndTheCameraToTheOtherCharacter) {
    GameManager& gm = Play(5);
    engine::FollowCamera* cam = gm.followCamera();
    ASSERT_NE(cam, nullptr);
    // Control and camera change together. The old target is replaced, not joined by the new one,
    // or the camera would have to follow both characters.
    gm.Swap();
    EXPECT_FALSE(gm.fire);
    EXPECT_FALSE(Fire(gm).IsControlled());
    EXPECT_TRUE(Ice(gm).IsControlled());
    ASSERT_EQ(cam->targets.size(), 1u);
    EXPECT_EQ(cam->targets[0].get(), gm.Pwater.get());
    EXPECT_FLOAT_EQ(cam->horizontalSmoothness, GameManager::kSwapSmoothTime);
    EXPECT_FLOAT_EQ(cam->verticalSmoothness, GameManager::kSwapSmoothTime);
    gm.Swap();
    EXPECT_TRUE(gm.fire);
    EXPECT_EQ(cam->targets[0].get(), gm.Pfire.get());

    // ResetSmoothTime acts once, and only while justChangetime is set.
    gm.ResetSmoothTime();
    EXPECT_FLOAT_EQ(cam->horizontalSmoothness, GameManager::kSwapSmoothTime);
    gm.justChangetime = true;
    gm.ResetSmoothTime();
    EXPECT_FLOAT_EQ(cam->horizontalSmoothness, GameManager::kResetSmoothTime);
    EXPECT_FALSE(gm.justChangetime);
}

TEST_F(GameManagerTest, TheVictoryStartsOnceHoweverOftenTheDoorsReportIt) {
    GameManager& gm = Play(4);
    int victories = 0;
    game::EventDispatcher::onPost = [&](game::EventID id) {
        if (id == game::EventID::Victory) victories++;
    };
    // One open door is not enough: neither the win nor the check that starts the victory may be
    // set by it.
    game::OpenDoor::openFire = true;
    gm.CheckWin(0);
    EXPECT_FALSE(gm.win) << "the ice door is not open";
    EXPECT_FALSE(gm.isCalWin);
    // The doors can report on each frame while the characters stand in them. 50 frames are under a
    // second, well before the scene changes at 3 s, so the run is still there for the checks.
    for (int i = 0; i < 50; i++) {
        BothDoorsOpen(gm);
        run.Step(1);
    }
    EXPECT_TRUE(gm.win);
    EXPECT_EQ(gm.victoryStarts(), 1);
    EXPECT_EQ(victories, 1);
    // Once won, a later check without open doors still finds the win and starts nothing.
    game::OpenDoor::openFire = false;
    gm.CheckWin(0);
    EXPECT_EQ(gm.victoryStarts(), 1);
}

TEST_F(GameManagerTest, VictoryEndsAtHomeOrGoesStraightOnUpToMergeLevelMax) {
    struct Case {
        int mergeLevelMax;
        int level;
        bool home;
    };
    // The limit itself still goes straight on. With MergeLevelMax 10, level 10 leads into level 11
    // and level 11 goes home; with 0, level 4 goes home as well.
    for (const Case& k : {Case{0, 4, true}, Case{10, 10, false}, Case{10, 11, true}}) {
        SCOPED_TRACE("MergeLevelMax " + std::to_string(k.mergeLevelMax) + ", level " +
                     std::to_string(k.level));
        // The cases share one store, so unlocked levels, gold and letters from the case before
        // have to go first.
        engine::Prefs::Store().DeleteAll();
        MainMenuManager::isWin = MainMenuManager::isWordComplete = false;
        game::API& api =
            MakeApi([&](game::API& a) { a.levelRemoteDF.MergeLevelMax = k.mergeLevelMax; });
        GameConfig::SetGold(50.0f);
        GameConfig::SetCurrentIDWordIngame(7);  // STAR
        GameManager& gm = Play(k.level);
        gm.coinCollectOfLevel = 300;
        // T at position 1 is one letter of STAR, so the word stays incomplete and there is
        // something to save as "1 T;".
        gm.CollectLetterInGame({1, 'T'});
        BothDoorsOpen(gm);
        // The waits are real time: a frozen level still ends.
        engine::Time::SetTimeScale(0.0f);
        // The win flag and the collected gold are written at the start of the victory, while the
        // unlocked level waits for its end.
        run.Step(2);
        EXPECT_EQ(engine::Prefs::Store().GetInt("win", 0), 1);
        EXPECT_EQ(MainMenuManager::collectedWinGold, 300);
        // 2 and 170 frames make 172, or 2.87 s, just short of the 3 s wait. The next 120 frames
        // leave up to 4.87 s for the change.
        run.Step(170);
        EXPECT_EQ(world.activeSceneIndex(), k.level + 1) << "nothing happens before 3 s";
        EXPECT_EQ(GameConfig::LevelUnlocked(), 0);
        // Going straight on loads the scene of level + 1, which has index level + 2: level 10 ends
        // in scene 12.
        const int target = k.home ? 1 : k.level + 2;
        ASSERT_TRUE(SceneIs(target, 120));
        EXPECT_EQ(GameConfig::LevelUnlocked(), k.level);
        EXPECT_EQ(MainMenuManager::isWin, k.home);
        if (k.home) {
            EXPECT_EQ(GameConfig::CurrentLevel(), k.level) << "the home screen advances it";
            EXPECT_FLOAT_EQ(GameConfig::Gold(), 50.0f) << "the home screen pays the coins";
            EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "1 T;") << "the word is saved";
        } else {
            EXPECT_EQ(GameConfig::CurrentLevel(), k.level + 1);
            // 50 from before and the 300 of this level. At home the same 300 wait in
            // collectedWinGold, so paying them here as well would count them twice on that path.
            EXPECT_FLOAT_EQ(GameConfig::Gold(), 350.0f) << "coins paid at once";
            EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "") << "not saved on this path";
        }
        engine::Time::SetTimeScale(1.0f);
        // The API object outlives the scene change, so it is destroyed by hand and a frame passes
        // before the next case makes its own.
        world.Destroy(api.gameObject());
        run.Step(1);
    }
}

// A replay from the level list that goes straight on into the next level stays a replay only
// while that level was finished before.
TEST_F(GameManagerTest, AReplayGoingStraightOnIntoANewLevelIsNoLongerAReplay) {
    // Levels up to 5 are finished. Replaying 3 leads to 4, which is finished too; replaying 5
    // leads to 6, which is new, so progress must count again from there.
    for (const auto& [level, stillReplay] : {std::pair{3, true}, std::pair{5, false}}) {
        SCOPED_TRACE("replaying level " + std::to_string(level));
        engine::Prefs::Store().DeleteAll();
        GameConfig::SetLevelUnlocked(5);
        game::API& api = MakeApi([](game::API& a) { a.levelRemoteDF.MergeLevelMax = 10; });
        GameManager& gm = Play(level);
        MainMenuManager::isChooseLevelSelected = true;  // chosen on the level select page
        BothDoorsOpen(gm);
        ASSERT_TRUE(SceneIs(level + 2, 300));
        EXPECT_EQ(MainMenuManager::isChooseLevelSelected, stillReplay);
        world.Destroy(api.gameObject());
        run.Step(1);
    }
    // The flag is static and this fixture's SetUp does not reset it.
    MainMenuManager::isChooseLevelSelected = false;
}

TEST_F(GameManagerTest, TheInterstitialRuleFollowsLevelShowInterAndTheRescueList) {
    {
        game::API& api = MakeApi();
        for (auto [level, shows] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, false},
                                    std::pair{4, false}, std::pair{5, true}, std::pair{20, false},
                                    std::pair{25, false}, std::pair{27, true}}) {
            SCOPED_TRACE(level);
            EXPECT_EQ(GameManager::ShowsInterstitialAfter(level), shows);
        }
        // Rounding 2.5 down would let level 2 pass as before, so this pair shows that the fraction
        // takes part in the comparison.
        api.gameRemote.LevelShowInter = 2.5f;
        EXPECT_FALSE(GameManager::ShowsInterstitialAfter(2)) << "compared with its fraction";
        EXPECT_TRUE(GameManager::ShowsInterstitialAfter(5));
        world.Destroy(api.gameObject());
        run.Step(1);
    }
    // Level 2 waits for the interstitial to close; level 3 never shows one.
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        auto& overlay = world.CreateObject("Loading");
        // The API keeps a pointer to this overlay, so the overlay has to survive the scene loads
        // along with it.
        world.DontDestroyOnLoad(overlay);
        game::API& api = StartedApi([&](game::API& a) {
            a.AndroidApiInfor = AdSettings();
            a.loadingObj = &overlay;
        });
        ads.SetInterstitialReady(true);
        GameManager& gm = Play(level);
        BothDoorsOpen(gm);
        // 270 frames are 4.5 s, past the 3 s wait of the victory. A level without an interstitial
        // may already be at home by then.
        run.Step(3 * 60 + 90);
        if (level == 2) {
            EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
            EXPECT_EQ(world.activeSceneIndex(), level + 1) << "the ending waits for the close";
            // The notices come in the order of a real display. The hidden one releases the ending,
            // which then goes home as it does without an interstitial.
            ads.Fire(engine::AdNotice::InterstitialDisplayed, "inter-1");
            ads.Fire(engine::AdNotice::InterstitialHidden, "inter-1");
        } else {
            EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 0);
        }
        EXPECT_TRUE(SceneIs(1, 120));
        EXPECT_TRUE(MainMenuManager::isWin);
        world.Destroy(api.gameObject());
        world.Destroy(overlay);
        run.Step(1);
        // The calls are cleared so that level 3 can expect a count of zero after level 2 has shown
        // one.
        ads.ClearCalls();
    }
}

TEST_F(GameManagerTest, AnOwnedRescuedSkinLeavesNewSkinIdAtZeroAndTheyWalkIn) {
    struct Case {
        bool owned;
    };
    for (Case k : {Case{true}, Case{false}}) {
        SCOPED_TRACE(k.owned ? "owned skin" : "new skin");
        engine::Prefs::Store().DeleteAll();
        // Ownership is set before the level is played, and CheckWin compares the cage's skin with
        // it. An owned skin leaves NewSkinID at 0, so it is not offered as new.
        if (k.owned) GameConfig::UnlockSkin(7);
        GameManager& gm = Play(4);
        const float startX = gm.Pfire->transform().position().x;
        // The absolute value leaves out the sign of the x scale, so the comparison concerns size
        // and not the side the character faces.
        const float startScale = std::abs(gm.Pfire->transform().localScale().x);
        // The cage reports the win with its skin.
        game::OpenDoor::openFire = true;
        game::openDoorIce::openIce = true;
        gm.CheckWin(7);
        EXPECT_EQ(GameConfig::NewSkinID(), k.owned ? 0 : 7);
        // 90 frames are 1.5 s. With an owned skin the fire character has reached its door at x =
        // 20 by then; with a new one it has not moved.
        run.Step(90);
        EXPECT_TRUE(Fire(gm).isWin);
        EXPECT_TRUE(Ice(gm).isWin);
        if (k.owned)
            EXPECT_NEAR(gm.Pfire->transform().position().x, 20.0f, 0.02f) << "walked to its door";
        else
            EXPECT_NEAR(gm.Pfire->transform().position().x, startX, 0.02f) << "cheers in place";
        // The longest cheer ends 1.95 s after the win; the scene changes at 3 s.
        run.Step(66);
        // 90 and 66 frames make 156, or 2.6 s, between the last cheer and the scene change. The
        // level has to be up still, because the lines below read its characters.
        ASSERT_EQ(world.activeSceneIndex(), 5);
        const float scale = std::abs(gm.Pfire->transform().localScale().x);
        if (k.owned)
            EXPECT_LT(scale, startScale * 0.95f) << "shrinking into the door";
        else
            EXPECT_FLOAT_EQ(scale, startScale) << "stays on stage";
        ASSERT_TRUE(SceneIs(1, 120));
    }
}

// A won level opens the next one on the map screens and keeps its best stars there: 3 without
// a death, 2 after one or two, 1 after more; a replay never lowers either, and a paid skip
// finishes the level without stars.
TEST_F(GameManagerTest, AWonLevelFeedsTheMapsUnlockCountAndItsBestStars) {
    struct Run {
        int level;
        int deaths;
        bool skipped;
        int unlockAfter;
        int starsAfter;
    };
    // With 0 no level goes straight on, so each run ends at home and can be checked there.
    MakeApi([](game::API& a) { a.levelRemoteDF.MergeLevelMax = 0; });
    GameConfig::SetHeart(0.0f);
    // The runs build on each other and the store is not cleared between them. Three deaths alone
    // would give level 4 one star, but the 3 from the run before stay; winning level 2 afterwards
    // leaves the unlock count at 4.
    for (const Run& r : {Run{4, 1, false, 4, 2}, Run{4, 0, false, 4, 3}, Run{4, 3, false, 4, 3},
                         Run{2, 4, false, 4, 1}, Run{5, 0, true, 5, 0}}) {
        SCOPED_TRACE("level " + std::to_string(r.level) + ", deaths " + std::to_string(r.deaths));
        GameManager& gm = Play(r.level);
        for (int d = 0; d < r.deaths; d++) {
            Fire(gm).CharacterDead();
            Ice(gm).CharacterDead();  // both lost at once: one death
            run.Step(30);
            // A death without hearts freezes the level, so each one is undone before the next can
            // be counted. Both characters are back after Revive, ready to be lost again.
            gm.Revive();
            run.Step(2);
        }
        EXPECT_EQ(gm.deaths(), r.deaths);
        // A skip calls Victory directly, past the doors and CheckWin. It has no deaths, which in a
        // played level would mean 3 stars, yet stores 0.
        if (r.skipped)
            gm.Victory();
        else
            BothDoorsOpen(gm);
        ASSERT_TRUE(SceneIs(1, 400));
        EXPECT_EQ(GameConfig::GetlevelUnlock(), r.unlockAfter);
        EXPECT_EQ(GameConfig::GetStarLevel("Forest" + std::to_string(r.level)), r.starsAfter);
        game::LevelState::Reset();
    }
}

TEST_F(GameManagerTest, ADeathWithoutHeartsFreezesTheLevelAndReviveBringsBothBack) {
    GameManager& gm = Play(5);
    GameConfig::SetHeart(0.0f);
    Fire(gm).CharacterDead();
    Ice(gm).CharacterDead();
    run.Step(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "Die froze the level";
    // The log shows why the level stays frozen: without hearts and without an offer nothing else
    // resumes it, so the test calls Revive itself.
    EXPECT_TRUE(log.AnyContaining("no revive offer can open"));
    gm.Revive();
    EXPECT_FALSE(Fire(gm).isDead);
    EXPECT_FALSE(Ice(gm).isDead);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, ADeathAfterTheWinFreezesNothingAndTheLevelStillEnds) {
    GameManager& gm = Play(12);  // past MergeLevelMax: the win goes home
    GameConfig::SetHeart(0.0f);
    BothDoorsOpen(gm);
    // The death falls between the win and the scene change. If it froze the level or offered a
    // revive, the player would be stopped in a level that is already won.
    Ice(gm).CharacterDead();
    run.Step(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(log.AnyContaining("no revive offer can open"));
    EXPECT_TRUE(SceneIs(1, 6 * 60)) << "the won level still goes home";
    EXPECT_TRUE(MainMenuManager::isWin);
}

TEST_F(GameManagerTest, CoinsAndKeysOfTheRun) {
    GameManager& gm = Play(5);
    gm.CollectCoin(100);
    gm.CollectCoin(100);
    EXPECT_EQ(gm.coinCollectOfLevel, 200);
    auto& fireKey = world.CreateObject("KeyFireIcon");
    gm.keyFire = &fireKey;
    // The icon starts switched off, so its being on afterwards is the work of FindKey. The
    // argument true selects the fire key.
    fireKey.SetActive(false);
    gm.FindKey(true);
    EXPECT_TRUE(fireKey.activeSelf());
}

// --- word letters ----------------------------------------------------------------------------

class WordLettersTest : public ::testing::Test {
protected:
    // STAR has S, T, A and R at positions 0 to 3, and S and A are already saved. Level 6 is the
    // one after the last unlocked level 5, so it counts as new and may show letters.
    void SetUp() override {
        engine::Prefs::Use(store.get());
        MainMenuManager::isWordComplete = false;
        GameConfig::SetCurrentIDWordIngame(7);  // "STAR"
        GameConfig::SetCurrentLetterIngameCollected("0 S;2 A;");
        GameConfig::SetCurrentLevel(6);
        GameConfig::SetLevelUnlocked(5);
    }
    void TearDown() override {
        game::LevelState::Reset();
        engine::Prefs::Use(nullptr);
    }

    // A level with `pickups` letter pickups and the level run, started.
    GameManager& Level(int pickups) {
        // The pickups and the run are created in one build, so the run finds all of them when it
        // starts. The letters list keeps the order of creation, which is the order in which they
        // are filled.
        world.BeginBuild();
        for (int i = 0; i < pickups; i++)
            letters.push_back(&world.CreateObject("Letter" + std::to_string(i))
                                   .AddComponent<game::LetterIngameController>());
        GameManager& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
        world.EndBuild();
        run.Step(1);
        return gm;
    }

    // The store is declared before the world and so is destroyed after it. It lives in memory, and
    // no file is left behind.
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world};
    std::vector<game::LetterIngameController*> letters;
};

TEST_F(WordLettersTest, TheNextMissingLettersGoIntoThePickupsInWordOrder) {
    GameManager& gm = Level(3);
    EXPECT_EQ(gm.letterWordInGame.size(), 4u);
    EXPECT_EQ(gm.letterCurrentCollected, (std::vector<LetterInGameInfo>{{0, 'S'}, {2, 'A'}}));
    // What is missing is worked out by position, not by letter, and kept in word order: T at 1,
    // then R at 3. With three pickups the third finds nothing left and is switched off.
    EXPECT_EQ(gm.letterCurrentNotCollected, (std::vector<LetterInGameInfo>{{1, 'T'}, {3, 'R'}}));
    ASSERT_TRUE(letters[0]->hasLetter());
    EXPECT_EQ(letters[0]->letterIngameInfo, (LetterInGameInfo{1, 'T'}));
    ASSERT_TRUE(letters[1]->hasLetter());
    EXPECT_EQ(letters[1]->letterIngameInfo, (LetterInGameInfo{3, 'R'}));
    EXPECT_FALSE(letters[2]->gameObject().activeSelf()) << "more pickups than missing letters";
}

TEST_F(WordLettersTest, SavedLettersPastTheEndOfTheWordNeverCompleteIt) {
    // STAR ends at position 3, so 7 and 9 lie outside it. Counting the saved entries would give
    // four, the length of the word, and complete it with T and R still missing.
    GameConfig::SetCurrentLetterIngameCollected("0 S;2 A;7 X;9 Q;");
    GameManager& gm = Level(2);
    EXPECT_EQ(gm.letterCurrentCollected, (std::vector<LetterInGameInfo>{{0, 'S'}, {2, 'A'}}));
    EXPECT_TRUE(log.AnyContaining("ignoring the letter 'X' at position 7"));
    EXPECT_FALSE(gm.IsWordComplete()) << "four saved entries, two of them of this word";
    gm.CollectLetterInGame({1, 'T'});
    EXPECT_FALSE(gm.IsWordComplete());
    gm.CollectLetterInGame({3, 'R'});
    EXPECT_TRUE(gm.IsWordComplete());
}

TEST_F(WordLettersTest, OnePickupShowsOnlyTheFirstMissingLetter) {
    Level(1);
    ASSERT_TRUE(letters[0]->gameObject().activeSelf());
    // R waits for a later level, as one pickup carries one letter.
    EXPECT_EQ(letters[0]->letterIngameInfo, (LetterInGameInfo{1, 'T'}));
}

TEST_F(WordLettersTest, AReplayedLevelOrAFinishedWordListHidesEveryPickup) {
    // In the first case level 6 is already unlocked, which makes it a replay; in the second the
    // level is new, but word 12 lies past the end of the list.
    for (auto [unlocked, wordId] : {std::pair{6, 7}, std::pair{5, 12}}) {
        SCOPED_TRACE(unlocked);
        GameConfig::SetLevelUnlocked(unlocked);
        GameConfig::SetCurrentIDWordIngame(wordId);
        // The list still holds the pickups of the case before, and the loop below should look at
        // this case's alone.
        letters.clear();
        GameManager& gm = Level(2);
        for (auto* l : letters)
            EXPECT_FALSE(l->gameObject().activeSelf());
        if (wordId == 12) {
            EXPECT_TRUE(gm.letterWordInGame.empty()) << "all words are done";
            // An empty word has no letter missing, yet it must not count as complete, or finishing
            // a level would complete a word that does not exist.
            EXPECT_FALSE(gm.IsWordComplete());
        }
        world.Destroy(gm.gameObject());
        run.Step(1);
    }
}

TEST_F(WordLettersTest, SavingKeepsTheCollectedLettersOrCompletesTheWord) {
    // No pickups are needed here, as the letters are handed to the run directly.
    GameManager& gm = Level(0);
    gm.CollectLetterInGame({1, 'T'});
    EXPECT_FALSE(gm.IsWordComplete());
    gm.CheckWordVictory();
    // The letters are saved in the order they were collected, so T at position 1 comes after A at
    // position 2. The position in each entry is what places them again.
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "0 S;2 A;1 T;");
    EXPECT_FALSE(MainMenuManager::isWordComplete);
    gm.CollectLetterInGame({3, 'R'});
    EXPECT_TRUE(gm.IsWordComplete());
    gm.CheckWordVictory();
    // Completing the word empties the saved letters and moves the id from 7 to 8, so the next word
    // does not start with letters of this one.
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "");
    EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 8);
    EXPECT_TRUE(MainMenuManager::isWordComplete);
}

}  // namespace
