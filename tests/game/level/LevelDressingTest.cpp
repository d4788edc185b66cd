// What the level scene and its HUD add around the run: the controlled character's marker, the
// glow and the pushing hand; the view and pet hints; the beating heart of hearts gained; the
// revive offer's notice; the pause card's theme picture; and the splash's loading tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterController.h"
#include "game/characters/petMove.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/SplashScene.h"
#include "game/level/EffectHeart.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelTutorials.h"
#include "game/level/LoadingTip.h"
#include "game/level/ReviveNotiMgr.h"
#include "support/CharacterTestRun.h"
#include "support/ToastHomeScene.h"

namespace {

using game::CharacterController;
using game::GameManager;

// The object of that name, active or not (World::Find sees active objects only).
engine::GameObject* FindAny(const engine::World& world, const std::string& name) {
    // The first match in the world's own order wins, and an object already marked for destruction
    // still counts. The world owns the result, so the pointer is good only while that object
    // lives; null means there is no such name.
    for (const auto& o : world.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// The fixture map plain_run.tmj (the ice character starts controlled) as the scene of `level`.
class DressedLevel : public testing_support::CharacterTestRun {
public:
    // Builds the world and loads the level at once, so a test starts with a level that has already
    // run two frames. Scene 1 is home, so a level sits one index above its number: level 4 is
    // scene 5.
    explicit DressedLevel(int level = 4) {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // The flag is static and would otherwise carry over from an earlier run in the same
        // process.
        game::SceneMgr::isLoading = false;
        world.scenes().Add(1, "Home", testing_support::ToastHomeScene);
        world.scenes().Add(level + 1, "Level", [level](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            game::BuildLevelSceneFromFile(w, level, level_test::LevelFixture("plain_run.tmj"));
        });
        world.LoadSceneNow(level + 1);
        Frames(2);
        gm = GameManager::LiveInstance();
    }
    // Both accessors dereference gm unchecked, so a test that uses them has to assert gm first.
    CharacterController* Fire() const { return CharacterController::Of(*gm->Pfire); }
    CharacterController* Ice() const { return CharacterController::Of(*gm->Pwater); }

    engine::LogCapture quiet;
    GameManager* gm = nullptr;
};

TEST(LevelDressingTest, TheMarkerFollowsControlAndTheGlowAndHandStartAsTheRunNeedsThem) {
    DressedLevel s;
    ASSERT_NE(s.gm, nullptr);
    for (engine::GameObject* o : {s.gm->Pfire.get(), s.gm->Pwater.get()}) {
        CharacterController* c = CharacterController::Of(*o);
        ASSERT_TRUE(c->arrow && c->sang && c->handObject);
        // Compared by address: each marker must hang under its own character, not merely under
        // some character.
        EXPECT_EQ(&c->arrow->transform().parent()->gameObject(), o)
            << "the marker moves with its character";
        EXPECT_TRUE(c->sang->activeSelf());
        EXPECT_FALSE(c->handObject->activeSelf()) << "the hand shows only while pushing";
    }
    // The map starts with the ice character: its marker alone shows, and a swap moves it.
    EXPECT_TRUE(s.Ice()->arrow->activeSelf());
    EXPECT_FALSE(s.Fire()->arrow->activeSelf());
    // No frame runs between the swap and the checks, so Swap itself has to move the marker before
    // it returns.
    s.gm->Swap();
    EXPECT_TRUE(s.Fire()->arrow->activeSelf());
    EXPECT_FALSE(s.Ice()->arrow->activeSelf());
    // A death hides the glow (the character's own rule, on the level's glow).
    s.Fire()->CharacterDead();
    // Read straight after the death, again without a frame: CharacterDead hides the glow itself
    // and does not leave it to a later update.
    EXPECT_FALSE(s.Fire()->sang->activeSelf());
}

TEST(LevelDressingTest, TheViewHintShowsOnItsLevelOnlyAndGoesWhenTheViewButtonIsUsed) {
    {
        // The inner block ends this run before the next is built, so two levels never share the
        // static state, such as the live GameManager.
        DressedLevel other(4);
        EXPECT_EQ(other.world.Find("ViewHint"), nullptr);
    }
    DressedLevel s(game::kViewHintLevel);
    engine::GameObject* hint = s.world.Find("ViewHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    engine::GameObject* view = s.world.Find("ViewButton");
    ASSERT_NE(view, nullptr);
    // Invoking onClick skips pointer and hit testing. The hint was looked up beforehand because
    // Find would not return it once hidden.
    view->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(hint->activeSelf());
}

TEST(LevelDressingTest, ThePetHintComesWithAPetAndGoesOnceBothOwnOne) {
    testing_support::CharacterTestRun run;
    engine::LogCapture quiet;
    game::BuildLevelHud(run.world);
    EXPECT_EQ(run.world.Find("PetHint"), nullptr) << "no pet, no pet hint";

    testing_support::CharacterTestRun petRun;
    // The pet is in the world before the HUD is built, the one difference in setup from the run
    // above that got no hint.
    petRun.world.CreateObject("Pet").AddComponent<game::petMove>();
    game::BuildLevelHud(petRun.world);
    petRun.Frames(2);
    engine::GameObject* hint = petRun.world.Find("PetHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf());
    game::GameConfig::SetHasPetF(true);
    petRun.Frames(2);
    EXPECT_TRUE(hint->activeSelf()) << "one pet is not enough";
    game::GameConfig::SetHasPetI(true);
    petRun.Frames(2);
    // Read through the pointer taken earlier, so owning both pets must hide the hint and not
    // destroy it.
    EXPECT_FALSE(hint->activeSelf());
}

// Nothing gives pets yet: the hint reads for a few seconds of play and goes, never staying over
// the level.
TEST(LevelDressingTest, ThePetHintGoesAfterAFewSecondsOfPlay) {
    testing_support::CharacterTestRun run;
    engine::LogCapture quiet;
    run.world.CreateObject("Pet").AddComponent<game::petMove>();
    game::BuildLevelHud(run.world);
    run.Frames(2);
    ASSERT_NE(run.world.Find("PetHint"), nullptr);
    // At 60 frames a second, let N be the hint's whole time in frames. The 2 frames above and
    // these N - 30 reach N - 28, just short of the end; the 60 below reach N + 32, just past it.
    run.Frames(static_cast<int>(game::kPetHintSeconds * 60.0f) - 30);
    EXPECT_NE(run.world.Find("PetHint"), nullptr) << "still reading";
    run.Frames(60);
    EXPECT_EQ(run.world.Find("PetHint"), nullptr);
}

TEST(LevelDressingTest, HeartsGainedBeatThreeTimesOverTheCounterAndHeartsLostDoNot) {
    testing_support::CharacterTestRun run;
    engine::LogCapture quiet;
    // Set before the HUD is built, so that 3 is the count the first post is compared with: 3 to 2
    // is a loss, 2 to 2 no change, and 2 to 4 a gain.
    game::GameConfig::SetHeart(3.0f);
    game::BuildLevelHud(run.world);
    run.Frames(2);
    auto* gain = run.world.FindObjectOfType<game::HeartGain>();
    ASSERT_NE(gain, nullptr);
    auto post = [](float hearts) {
        // The new count is stored before the event goes out, so a listener that reads GameConfig
        // on the event sees the new value.
        game::GameConfig::SetHeart(hearts);
        game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin);
    };
    post(2.0f);
    post(2.0f);
    run.Frames(1);
    EXPECT_EQ(gain->effectsMade, 0) << "a heart spent or no change beats nothing";
    post(4.0f);
    run.Frames(1);
    // Two hearts came in one step, yet one effect is made: it is counted per gain, not per heart.
    EXPECT_EQ(gain->effectsMade, 1);
    ASSERT_EQ(run.world.FindObjectsOfType<game::EffectHeart>().size(), 1u);
    // Two and a half beats in, two cycles are complete and the third is under way. One more beat
    // makes three and a half, past the last cycle, so the effect must be gone. Stopping between
    // beats keeps the check off the exact frame where a cycle ends.
    run.Seconds(game::HeartGain::kBeat * 2.5);
    ASSERT_EQ(run.world.FindObjectsOfType<game::EffectHeart>().size(), 1u) << "still beating";
    EXPECT_EQ(run.world.FindObjectsOfType<game::EffectHeart>()[0]->cycles, 2);
    run.Seconds(game::HeartGain::kBeat);
    EXPECT_TRUE(run.world.FindObjectsOfType<game::EffectHeart>().empty()) << "gone after three";
}

TEST(LevelDressingTest, TheReviveOfferNamesTheCharacterThatFell) {
    for (const bool fireFalls : {true, false}) {
        SCOPED_TRACE(fireFalls ? "fire" : "ice");
        // A fresh level for each pass, so the first fall leaves no dead character or open panel
        // behind for the second.
        DressedLevel s;
        ASSERT_NE(s.gm, nullptr);
        // The notice starts hidden, so World::Find would miss it.
        engine::GameObject* notice = FindAny(s.world, "ReviveNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->activeSelf());
        (fireFalls ? s.Fire() : s.Ice())->isDead = true;
        // The fall is only the isDead flag set above, without CharacterDead, so the notice has to
        // pick its character from that flag when the panel opens.
        game::GamePlayCanvasController::LiveInstance()->ShowRevivePanel();
        s.Frames(1);
        auto& mgr = *s.world.FindObjectOfType<game::ReviveNotiMgr>();
        EXPECT_TRUE(notice->activeInHierarchy());
        // Exactly one of the two pictures shows: red when fire fell, blue when ice did.
        EXPECT_EQ(mgr.petRed->activeSelf(), fireFalls);
        EXPECT_EQ(mgr.petBlue->activeSelf(), !fireFalls);
        EXPECT_EQ(mgr.textRevive->text,
                  fireFalls ? game::ReviveNotiMgr::kFireFell : game::ReviveNotiMgr::kIceFell);
    }
}

TEST(LevelDressingTest, ThePauseCardShowsThePictureOfTheLevelsWorld) {
    for (auto [level, sprite] :
         {std::pair{3, "Background/Temple"}, std::pair{30, "Background/Forest"},
          std::pair{150, "Background/Desert"}}) {
        testing_support::CharacterTestRun run;
        engine::LogCapture quiet;
        // The level goes into both the config and the HUD options; keep the two equal, or the case
        // no longer describes one level.
        game::GameConfig::SetCurrentLevel(level);
        game::BuildLevelHud(run.world, {.level = level});
        run.Frames(1);
        // The pause page is never opened here, so the picture is looked up whether active or not.
        engine::GameObject* picture = FindAny(run.world, "ThemePicture");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite, sprite) << "level " << level;
    }
}

TEST(LevelDressingTest, TheSplashShowsOneLoadingTip) {
    testing_support::CharacterTestRun run;
    engine::LogCapture quiet;
    game::BuildSplashScene(run.world);
    run.Frames(1);
    engine::GameObject* tip = run.world.Find("LoadingTip");
    ASSERT_NE(tip, nullptr);
    const std::string text = tip->GetComponent<engine::Text>()->text;
    // The test does not fix which tip is chosen, so any entry of the list passes, but the whole
    // text must match, including the spaces around the colon in the prefix.
    EXPECT_TRUE(std::any_of(game::kLoadingTips.begin(), game::kLoadingTips.end(),
                            [&](const char* t) { return text == std::string("Tip : ") + t; }))
        << text;
}

}  // namespace
