// A fixture level loaded through the map loader and the game's prefabs, played with scripted
// controls: the pools, a death and the revive at the checkpoint, the moving platform, snow and
// a skin change.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "game/characters/LevelManager.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/level/LevelScenarioTestScene.h"

namespace {

using game::GameConfig;
using level_test::LevelScene;

// The fixture's pools: water at x 12-15, lava at 19-22, tar (black) at 26-29; the floor's top
// is at y -12.
TEST(LevelScenarioTest, EachPoolKillsTheCharactersItShould) {
    struct Case {
        bool fire;
        float poolX;
        const char* pool;
        bool dies;
    };
    // Both characters meet all three pools, six rows in all; only fire in lava and ice in water
    // come through alive. poolX is the pool's left edge.
    for (const Case& k : {Case{true, 12.0f, "water", true}, Case{true, 19.0f, "lava", false},
                          Case{true, 26.0f, "tar", true}, Case{false, 12.0f, "water", false},
                          Case{false, 19.0f, "lava", true}, Case{false, 26.0f, "tar", true}}) {
        SCOPED_TRACE(std::string(k.fire ? "fire into " : "ice into ") + k.pool);
        // A fresh scene for each row keeps a death or a moved character out of the next one.
        LevelScene s;
        ASSERT_TRUE(s.level.ok()) << s.level.errors.front();
        GameConfig::SetHeart(1.0f);
        // The hook is static and holds k by reference, so each pass installs its own before it
        // steps.
        game::CharacterController::isFireControlled = [&] { return k.fire; };
        game::CharacterController& c = s.Of(k.fire);
        LevelScene::Place(c, {k.poolX - 1.5f, -12.0f});
        s.Frames(10);
        s.Hold("Horizontal", 1.0f, 90);
        // Ends at the death or half a unit past the far side: the pools are 3 wide, so for water
        // the mark is 12 + 3.5 = 15.5.
        s.run.StepUntil([&] { return c.isDead || c.body()->position().x > k.poolX + 3.5f; }, 120);
        EXPECT_EQ(c.isDead, k.dies);
        EXPECT_FALSE(s.Of(!k.fire).isDead) << "the other character stood still at the start";
    }
}

TEST(LevelScenarioTest, ADeathWithHeartsRevivesAtThePassedCheckpointOneHeartLess) {
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    GameConfig::SetHeart(3.0f);
    game::CharacterController& fire = s.Fire();
    auto* store = s.level.levelManager->GetComponent<game::LevelManager>();
    ASSERT_NE(store, nullptr);
    EXPECT_NEAR(store->GetCheckPointPos(true).x, 3.0f, 1e-4f) << "starts at its start point";
    s.Frames(10);
    // No control hook is set here, so the test counts on fire having the controls by default. From
    // x 3 to the water at 12 is 9 units, which takes about 2.7 units a second to cover in 200
    // frames.
    s.Hold("Horizontal", 1.0f, 200);
    s.run.StepUntil([&] { return fire.isDead; }, 200);
    ASSERT_TRUE(fire.isDead) << "walked from its start through the checkpoint into the water";
    EXPECT_NEAR(store->GetCheckPointPos(true).x, 8.0f, 1e-4f) << "the map's checkpoint at x 8";
    const double died = engine::Time::time();
    s.run.StepUntil([&] { return !fire.isDead; }, 300);
    // Both times are read between frames, so 1.8 s means 108 frames at 60 a second, and 0.05
    // allows three either way.
    EXPECT_NEAR(engine::Time::time() - died, 1.8, 0.05);
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 2.0f);
    EXPECT_NEAR(s.level.fire->transform().position().x, 8.0f, 1e-3f);
    // One more second shows that the revived character settles and does not die again at once.
    s.Seconds(1.0);
    EXPECT_FALSE(fire.isDead);
    EXPECT_NEAR(s.level.fire->transform().position().y, -12.0f, 0.15f)
        << "stands on the floor again";
}

TEST(LevelScenarioTest, TheMovingPlatformCarriesTheCharacterUntilItWalksOff) {
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    game::CharacterController& fire = s.Fire();
    // Looked up by number, so the fixture must keep 14 for its platform.
    engine::GameObject* platform = s.level.level.Find(14);
    ASSERT_NE(platform, nullptr);
    const float startX = platform->transform().position().x;
    LevelScene::Place(fire, {platform->transform().position().x, -8.95f});
    s.Frames(20);
    // The ride works through the hierarchy: landing makes the character a child of the platform,
    // and walking off clears the parent again.
    ASSERT_EQ(s.level.fire->transform().parent(), &platform->transform());
    const float offset =
        s.level.fire->transform().position().x - platform->transform().position().x;
    s.Seconds(1.5);
    EXPECT_GT(platform->transform().position().x, startX + 1.5f) << "moves toward pos2";
    EXPECT_NEAR(s.level.fire->transform().position().x - platform->transform().position().x, offset,
                0.05f)
        << "rides along";
    s.Seconds(4.0);
    EXPECT_LT(platform->transform().position().x, 57.0f) << "turned at pos2 (x 57.5)";
    s.Hold("Horizontal", -1.0f, 90);
    s.run.StepUntil([&] { return s.level.fire->transform().parent() == nullptr; }, 90);
    EXPECT_EQ(s.level.fire->transform().parent(), nullptr);
    s.Frames(90);
    EXPECT_LT(s.level.fire->transform().position().y, -11.5f) << "fell to the floor";
}

TEST(LevelScenarioTest, SnowStopsJumpingAndTheKeysAreTaken) {
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    game::CharacterController& fire = s.Fire();
    LevelScene::Place(fire, {35.0f, -11.7f});
    s.Frames(20);
    EXPECT_FALSE(fire.canJump);
    // Measured once the character has settled, so that the narrow 0.02 margin below sees only what
    // the jump key does.
    const float y = s.level.fire->transform().position().y;
    s.Hold("Jump", 1.0f, 2);
    s.Frames(20);
    EXPECT_NEAR(s.level.fire->transform().position().y, y, 0.02f) << "no jump on snow";
    // The key is 5 units on from x 35, so 80 frames need a pace of about 3.75 units a second.
    s.Hold("Horizontal", 1.0f, 80);
    s.Frames(80);
    EXPECT_TRUE(fire.canJump) << "off the snow";
    EXPECT_TRUE(fire.hasKey) << "walked through its key at x 40";
    EXPECT_FALSE(s.Ice().hasKey);
}

TEST(LevelScenarioTest, ASkinChangeDressesBothCharactersAtOnce) {
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    s.Frames(2);
    auto* boy = s.level.fire->GetComponent<engine::SkeletonAnimation>();
    auto* girl = s.level.ice->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(boy && boy->valid() && girl && girl->valid());
    EXPECT_EQ(boy->skeleton()->skin()->name(), "Char/B3") << "the map's skin";
    EXPECT_EQ(girl->skeleton()->skin()->name(), "Char/G12");
    GameConfig::SetSelectedSkin(7);
    // Storing the number alone is not what the test relies on: the event does the dressing. No
    // frame is stepped before the checks, so the listeners must act inside PostEvent. One number
    // now replaces the map's separate choices, 3 and 12.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateShopSkin);
    EXPECT_EQ(boy->skeleton()->skin()->name(), "Char/B7");
    EXPECT_EQ(girl->skeleton()->skin()->name(), "Char/G7");
}

}  // namespace
