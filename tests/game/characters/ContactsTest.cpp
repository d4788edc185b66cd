// The characters' contacts: deadly and safe pools, keys, snow, carrying platforms, death with
// the heart payment and the revive at the checkpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterState.h"
#include "game/characters/LevelManager.h"
#include "game/characters/MovementTestScene.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"

namespace {

using game::CharacterController;
using game::FireController;
using game::GameConfig;
using game::IceController;
using movement_test::Scene;

// Both branches return through the common base class, so one test body can drive either character
// and choose it by a bool from its case table.
CharacterController& Make(Scene& s, bool fire, glm::vec2 at) {
    if (fire) return s.Character<FireController>(at);
    return s.Character<IceController>(at);
}

// Each character meets each of the three tags in a scene of its own. The survivor and the victim
// take the same walk, so the tag alone decides between the two sets of checks at the end.
TEST(ContactsTest, PoolsKillTheWrongCharacterAndHideTheRightOneBehind) {
    struct Case {
        bool fire;
        const char* tag;
        bool dies;
    };
    for (const Case& k :
         {Case{true, "watter", true}, Case{true, "Fire", false}, Case{false, "Fire", true},
          Case{false, "watter", false}, Case{true, "black", true}, Case{false, "black", true}}) {
        SCOPED_TRACE(std::string(k.fire ? "fire in " : "ice in ") + k.tag);
        Scene s;
        // With a heart in hand the death takes the route that waits 1.8 s for a paid revive. The
        // checks two frames after the death therefore still see the dead state, and time is not
        // frozen as it is with no heart.
        GameConfig::SetHeart(1.0f);
        // Centre 3 and width 2 put the pool at x = 2 to 4, clear of the start at 0, so the first
        // contact comes from walking in.
        s.Box("Pool", {3.0f, 0.5f}, {2.0f, 1.0f}, k.tag, true);
        CharacterController& c = Make(s, k.fire, {0.0f, 0.0f});
        // The hook is static and shared by both characters, so each case sets it again; the stick
        // moves the character that the hook names as controlled.
        CharacterController::isFireControlled = [&] { return k.fire; };
        int deaths = 0;
        // Counting the events, instead of noting that one came, shows that a death is announced
        // once although the body was still in the pool when it died.
        game::EventDispatcher::RegisterListener(
            s.ground, game::EventID::PlayerDead, 1,
            [&](engine::Component*, const std::any&) { deaths++; });
        s.Frames(5);
        s.Hold("Horizontal", 1.0f, 30);
        // Stops at whichever comes first: the death, or a survivor reaching x = 2.6, which is 0.6
        // inside the pool's left edge. The cap of 60 frames keeps a character that does neither
        // from hanging the test.
        s.run.StepUntil([&] { return c.isDead || c.body()->position().x > 2.6f; }, 60);
        s.Frames(2);
        EXPECT_EQ(c.isDead, k.dies);
        EXPECT_EQ(deaths, k.dies ? 1 : 0);
        // The collider is looked up on the tagged object, where a death switches it off; a
        // survivor must keep it, or it would lose its ground.
        auto* collider = s.world.FindWithTag(k.fire ? "Player" : "PlayerIce")
                             ->GetComponent<engine::Collider2D>();
        EXPECT_EQ(collider->enabled(), !k.dies);
        if (k.dies) {
            EXPECT_EQ(c.body()->bodyType(), engine::RigidbodyType2D::Static);
            EXPECT_FALSE(c.canMove);
            EXPECT_FALSE(c.canJump);
        } else {
            auto* r = s.world.FindWithTag(k.fire ? "Player" : "PlayerIce")
                          ->GetComponent<engine::Renderer>();
            EXPECT_EQ(r->orderInLayer(), -5) << "drawn behind its own pool";
        }
    }
}

// The character runs right from 0, crosses the checkpoint at x = 1.75 to 2.25 and dies at the
// water's edge at x = 5. The test then follows the revive in order: the wait, the heart, the
// position, the body type and last the controls.
TEST(ContactsTest, DeathWithAHeartRevivesAtTheCheckpointAfterTheWait) {
    Scene s;
    GameConfig::SetHeart(3.0f);
    auto& levels = s.world.CreateObject("Level").AddComponent<game::LevelManager>();
    engine::GameObject& start = s.world.CreateObject("StartFire");
    start.transform().SetPosition({-4.0f, 0.5f});
    // The slot starts out filled with another object at x = -4. Reading x = 2 after the death thus
    // proves that touching the checkpoint replaced the stored one, not just that it filled an
    // empty slot.
    levels.checkPointFire = &start;
    s.Box("Checkpoint", {2.0f, 0.5f}, {0.5f, 1.0f}, "CheckPointFire", true);
    s.Box("Water", {6.0f, 0.5f}, {2.0f, 1.0f}, "watter", true);
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(5);
    s.Hold("Horizontal", 1.0f, 120);
    s.run.StepUntil([&] { return fire.isDead; }, 120);
    ASSERT_TRUE(fire.isDead);
    EXPECT_FLOAT_EQ(levels.GetCheckPointPos(true).x, 2.0f) << "the checkpoint it passed";
    // The clock is read in the frame where the death is seen, and the next StepUntil ends in the
    // first frame where the character is alive. The tolerance of 0.05 s is three frames at 60 per
    // second.
    const double died = engine::Time::time();
    s.run.StepUntil([&] { return !fire.isDead; }, 300);
    EXPECT_NEAR(engine::Time::time() - died, 1.8, 0.05);
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 2.0f);
    EXPECT_NEAR(fire.transform().position().x, 2.0f, 1e-4f);
    EXPECT_EQ(fire.body()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(fire.canMove) << "movement comes back 0.5 s later";
    // 0.55 s is just past the half second after which the controls return, and all three flags
    // must be back by then.
    s.Seconds(0.55);
    EXPECT_TRUE(fire.canMove);
    EXPECT_TRUE(fire.canJump);
    EXPECT_TRUE(fire.forceJump);
}

// The revive is due 1.8 s after the death, which is 108 frames at 60 per second. Leaving in frames
// 100 to 125 therefore covers the time before it, the frame itself and the time after it, without
// relying on the exact frame.
TEST(ContactsTest, LeavingTheLevelInTheFrameOfTheReviveTakesNoHeart) {
    // The player leaves (home, replay) while a character waits for its revive: the scene goes
    // at the end of the frame that asked for it. A revive due in that same frame would take a
    // heart for a level no longer played. Leaving one frame later, after the revive, has paid
    // for a revive the player saw.
    for (int leaveFrame = 100; leaveFrame <= 125; leaveFrame++) {
        SCOPED_TRACE("leaving in frame " + std::to_string(leaveFrame) + " after the death");
        Scene s;
        GameConfig::SetHeart(3.0f);
        // The target scene has an empty builder, so it brings in no character or pool that could
        // change the hearts after the switch.
        s.world.scenes().Add(7, "Elsewhere", [](engine::World&) {});
        s.Box("Water", {3.0f, 0.5f}, {2.0f, 1.0f}, "watter", true);
        auto& fire = s.Character<FireController>({0.0f, 0.0f});
        s.Frames(5);
        s.Hold("Horizontal", 1.0f, 60);
        s.run.StepUntil([&] { return fire.isDead; }, 120);
        ASSERT_TRUE(fire.isDead);
        bool revivedBefore = false;
        // Runs one frame fewer than leaveFrame, because the frame after LoadScene is the leaving
        // frame itself. For 100, 99 frames pass here and the hundredth runs with the load already
        // asked for.
        for (int f = 1; f < leaveFrame; f++) {
            s.Frames(1);
            // The result is collected before the load, since the character belongs to the scene
            // that is about to go and must not be read afterwards.
            revivedBefore |= !fire.isDead;
        }
        ASSERT_TRUE(s.world.LoadScene(7));
        s.Frames(1);
        EXPECT_EQ(s.world.activeSceneName(), "Elsewhere");
        // A revive seen before the request has cost one heart, 3 to 2. Otherwise the balance must
        // still be 3, even if the wait ran out in the leaving frame.
        EXPECT_FLOAT_EQ(GameConfig::Heart(), revivedBefore ? 2.0f : 3.0f);
    }
}

// Both characters drop from y = 3 into one wide pool that kills either of them, so their waits
// overlap and they compete for the same balance.
TEST(ContactsTest, BothDyingAtOnceShareTheHeartsAndNeverOverdrawThem) {
    // With two hearts each revives on its own; with one, one revives and the other waits for
    // the revive offer: the balance never goes below zero.
    struct Case {
        float hearts;
        int revived;
        int offers;
    };
    for (const Case& k : {Case{2.0f, 2, 0}, Case{1.0f, 1, 1}}) {
        SCOPED_TRACE(k.hearts);
        Scene s;
        GameConfig::SetHeart(k.hearts);
        int offers = 0;
        // This hook only counts. It leaves the time scale alone, unlike the one in the test for a
        // death with no heart, because the other character still has its wait to finish.
        CharacterController::levelDie = [&] { offers++; };
        s.Box("Tar", {0.0f, 0.5f}, {20.0f, 1.0f}, "black", true);
        auto& levels = s.world.CreateObject("Level").AddComponent<game::LevelManager>();
        engine::GameObject& fireStart = s.world.CreateObject("FireStart");
        // The tar covers x = -10 to 10. Start points at -15 and 15 lie outside it, so a revived
        // character does not die again and spend another heart.
        fireStart.transform().SetPosition({-15.0f, 0.0f});
        engine::GameObject& iceStart = s.world.CreateObject("IceStart");
        iceStart.transform().SetPosition({15.0f, 0.0f});
        levels.checkPointFire = &fireStart;
        levels.checkPointWater = &iceStart;
        auto& fire = s.Character<FireController>({-2.0f, 3.0f});
        auto& ice = s.Character<IceController>({2.0f, 3.0f});
        s.run.StepUntil([&] { return fire.isDead && ice.isDead; }, 120);
        ASSERT_TRUE(fire.isDead && ice.isDead);
        // 1.9 s is a little more than the 1.8 s wait, counted from the moment both are dead, so
        // each revive that can be paid has happened.
        s.Seconds(1.9);
        // The two bools are added as numbers because the test does not fix which character gets
        // the single heart. The position checks below are conditional for the same reason.
        EXPECT_EQ(int(!fire.isDead) + int(!ice.isDead), k.revived);
        EXPECT_EQ(offers, k.offers);
        // Both cases end at zero: two hearts pay for two revives, and one heart pays for one while
        // the other character goes without.
        EXPECT_FLOAT_EQ(GameConfig::Heart(), 0.0f);
        if (!fire.isDead) {
            EXPECT_NEAR(fire.transform().position().x, -15.0f, 1e-4f);
        }
        if (!ice.isDead) {
            EXPECT_NEAR(ice.transform().position().x, 15.0f, 1e-4f);
        }
    }
}

// Guards a delayed action that can outlive its reason: a revive returns the controls half a second
// later, and the character may have died again in between.
TEST(ContactsTest, ADeathRightAfterTheReviveKeepsTheCharacterStill) {
    // The fire checkpoint slot was never set: it comes back at the origin, inside the water.
    // The second heart pays for the second revive, 1.8 s after that death.
    Scene s;
    GameConfig::SetHeart(2.0f);
    s.world.CreateObject("Level").AddComponent<game::LevelManager>();
    s.Box("Water", {0.0f, 0.5f}, {2.0f, 1.0f}, "watter", true);
    auto& fire = s.Character<FireController>({0.0f, 2.5f});
    s.run.StepUntil([&] { return fire.isDead; }, 120);
    s.run.StepUntil([&] { return !fire.isDead; }, 180);
    ASSERT_FALSE(fire.isDead);
    // Three frames are enough for the revived body to touch the water around the origin, and far
    // fewer than the half second after which the controls would return.
    s.Frames(3);
    EXPECT_TRUE(fire.isDead) << "died again in the water it came back in";
    // 0.6 s is past the moment when the first revive gives the controls back, but well short of
    // the 1.8 s wait of the second death. A return that did not look at the new death would show
    // up here.
    s.Seconds(0.6);
    EXPECT_FALSE(fire.canMove) << "the revive's movement return does not reach the dead";
    EXPECT_FALSE(fire.canJump);
    EXPECT_FALSE(fire.forceJump);
}

// Runs the same death with and without a levelDie hook. Unbound, the character stops time itself
// and logs the message; bound, the offer is asked for once and the message must not appear.
TEST(ContactsTest, DeathWithNoHeartFreezesTheLevelAndAsksForTheReviveOffer) {
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "level run manager bound" : "unbound");
        Scene s;
        engine::LogCapture log;
        GameConfig::SetHeart(0.0f);
        int offers = 0;
        if (bound)
            CharacterController::levelDie = [&] {
                offers++;
                // The hook stops time itself, as an offer on screen would, so the check for a time
                // scale of 0 holds in both cases.
                engine::Time::SetTimeScale(0.0f);
            };
        s.Box("Water", {0.0f, 0.5f}, {4.0f, 1.0f}, "watter", true);
        auto& fire = s.Character<FireController>({0.0f, 2.0f});
        s.run.StepUntil([&] { return fire.isDead; }, 120);
        s.Seconds(0.4);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(offers, bound ? 1 : 0);
        EXPECT_EQ(log.Has("Fire: died with no heart and no level run manager to offer a revive"),
                  !bound);
        // Three seconds is longer than the 1.8 s wait of a paid revive, so a revive that was
        // wrongly scheduled would have come by now.
        s.Seconds(3.0);
        EXPECT_TRUE(fire.isDead) << "no automatic revive";
        EXPECT_FLOAT_EQ(GameConfig::Heart(), 0.0f);
        // Revive is called directly, with the balance still at zero. It has to set the time scale
        // back to 1 as well, or the level would stay frozen around a living character.
        fire.Revive();  // the paid revive
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(fire.isDead);
        EXPECT_NEAR(fire.transform().position().y, fire.hs.y, 1e-4f)
            << "no checkpoint store: back at the last safe ground";
    }
}

// Being carried shows as a parent link: landing makes the platform the parent, and walking off its
// edge must clear it again.
TEST(ContactsTest, MovingPlatformCarriesTheCharacterUntilItWalksOff) {
    Scene s;
    engine::GameObject& platform = s.Box("Platform", {0.0f, 2.0f}, {3.0f, 0.4f}, "PlatformMove");
    auto& body = platform.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The platform moves at 1 unit per second, so in the second measured below it travels about a
    // full unit. A character left behind would miss the tolerance of 0.05 by far.
    body.SetVelocity({1.0f, 0.0f});
    auto& fire = s.Character<FireController>({0.0f, 2.3f});
    s.Frames(20);
    ASSERT_EQ(fire.transform().parent(), &platform.transform());
    // The offset is measured after the landing, not taken as zero, because the platform was
    // already moving while the character fell onto it.
    const float offset = fire.transform().position().x - platform.transform().position().x;
    s.Seconds(1.0);
    EXPECT_NEAR(fire.transform().position().x - platform.transform().position().x, offset, 0.05f)
        << "rides along";
    s.Hold("Horizontal", 1.0f, 60);
    s.run.StepUntil([&] { return fire.transform().parent() == nullptr; }, 60);
    EXPECT_EQ(fire.transform().parent(), nullptr);
    s.Frames(60);
    EXPECT_LT(fire.transform().position().y, 0.1f) << "fell off to the ground";
}

// The snow covers x = -2 to 2 with its top at 0.2. The character first tries to jump there, then
// walks off to the right, past the ice key, to its own key.
TEST(ContactsTest, SnowStopsJumpingWithoutCarryingAndKeysAreTaken) {
    Scene s;
    engine::GameObject& snow = s.Box("Snow", {0.0f, 0.1f}, {4.0f, 0.2f}, "snow");
    s.Box("Key", {6.0f, 0.5f}, {0.5f, 1.0f}, "KeyFire", true);
    s.Box("IceKey", {4.8f, 0.5f}, {0.3f, 1.0f}, "KeyIce", true);
    auto& fire = s.Character<FireController>({0.0f, 0.5f});
    s.Frames(20);
    EXPECT_FALSE(fire.canJump);
    EXPECT_NE(fire.transform().parent(), &snow.transform()) << "snow does not carry";
    EXPECT_GT(fire.hs.y, 1.0f) << "but it is safe ground";
    const float y = fire.transform().position().y;
    // An ordinary jump rises about two units, so a height within 0.02 after 20 frames rules out
    // even a weak one. The request must be dropped too, or it could fire once the snow is behind.
    s.Hold("Jump", 1.0f, 2);
    s.Frames(20);
    EXPECT_NEAR(fire.transform().position().y, y, 0.02f) << "no jump on snow";
    EXPECT_FALSE(fire.jump) << "the request was dropped";
    s.Hold("Horizontal", 1.0f, 60);
    s.Frames(60);
    EXPECT_TRUE(fire.canJump) << "off the snow";
    EXPECT_TRUE(fire.hasKey);
}

// The cases vary one thing at a time: the magnet time selects the list of cheers, and a freed skin
// keeps the character from shrinking away.
TEST(ContactsTest, WinWalksToTheDoorCheersAndShrinksInUnlessASkinWasFreed) {
    struct Case {
        float magnet;
        int newSkin;
    };
    for (const Case& k : {Case{0.0f, 0}, Case{5.0f, 0}, Case{0.0f, 7}}) {
        SCOPED_TRACE(k.magnet);
        Scene s;
        GameConfig::SetNewSkinID(k.newSkin);
        game::PlayerAnimationController::magnetTime = [&] { return k.magnet; };
        // Only the fire character has a door here. It lies at x = -2, left of the start, so the
        // walk must also turn the character round, which shows in the facing flag and in a
        // negative x scale.
        CharacterController::doorVictoryX = [](bool fire) -> std::optional<float> {
            if (fire) return -2.0f;
            return std::nullopt;
        };
        auto& fire = s.Character<FireController>({0.0f, 0.0f});
        s.Frames(10);
        fire.OpenDoorrr();
        fire.DelayMoveCenterDoor();
        EXPECT_TRUE(fire.isWin);
        EXPECT_FALSE(fire.canMove);
        s.Seconds(0.85);
        EXPECT_NEAR(fire.transform().position().x, -2.0f, 1e-4f);
        EXPECT_FALSE(fire.m_FacingRight);
        EXPECT_LT(fire.transform().localScale().x, 0.0f);
        // Both lists are copied into vectors so that the conditional has a single type. The
        // reference keeps the resulting temporary alive to the end of the loop body.
        const auto& pool =
            k.magnet > 0.0f
                ? std::vector<std::string_view>(game::CharacterState::WinsMagnet.begin(),
                                                game::CharacterState::WinsMagnet.end())
                : std::vector<std::string_view>(game::CharacterState::Wins.begin(),
                                                game::CharacterState::Wins.end());
        // Any entry of the matching list is accepted, since the test does not control which one is
        // picked.
        EXPECT_NE(std::find(pool.begin(), pool.end(), fire.lastWinAnimation), pool.end());
        s.Seconds(3.2);
        auto* r = s.world.FindWithTag("Player")->GetComponent<engine::Renderer>();
        EXPECT_EQ(r->enabled(), k.newSkin != 0) << "shrunk into the door unless a skin was freed";
        if (k.newSkin == 0) {
            // The absolute value is needed because the character still faces left, so its x scale
            // is about -0.1 when the shrinking ends.
            EXPECT_NEAR(std::fabs(fire.transform().localScale().x), 0.1f, 1e-3f);
        }
    }
}

TEST(ContactsTest, OnlyTheIceCharacterGetsItsJumpBackInItsOwnPool) {
    // canJump is cleared (as snow or a death leave it); walking into its own pool gives the ice
    // character the jump back, so it can jump out; the fire character's lava does not.
    for (bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fire into Fire" : "ice into watter");
        Scene s;
        s.Box("Pool", {3.0f, 0.5f}, {2.0f, 1.0f}, fire ? "Fire" : "watter", true);
        CharacterController& c = Make(s, fire, {0.0f, 0.0f});
        CharacterController::isFireControlled = [&] { return fire; };
        s.Frames(10);
        // Cleared by hand once the character has settled, so that a later true comes from the walk
        // into the pool and not from the landing at the start.
        c.canJump = false;
        s.Hold("Horizontal", 1.0f, 30);
        s.run.StepUntil([&] { return c.body()->position().x > 2.8f; }, 60);
        EXPECT_EQ(c.canJump, !fire);
        EXPECT_FALSE(c.isDead);
        // These frames outlast the 30-frame walk, so the character is at rest inside the pool when
        // the jump is pressed.
        s.Frames(30);
        s.Hold("Jump", 1.0f, 1);
        s.Frames(1);
        EXPECT_EQ(c.isJumping, !fire) << "jumps out of the pool";
    }
}

TEST(ContactsTest, MeltingIceCarriesButDoesNotMoveTheRespawnPoint) {
    struct Case {
        bool fire;
        bool melting;
    };
    for (const Case& k :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(k.fire ? "fire" : "ice") + (k.melting ? " on melting ice" : ""));
        Scene s;
        engine::GameObject& block = s.Box("Block", {0.0f, 1.75f}, {3.0f, 0.5f}, "Ground");
        // Comparing addresses limits the answer to this one block; any other object, the level's
        // ground included, counts as ordinary ground.
        CharacterController::isMeltingIce = [&](const engine::GameObject& o) {
            return k.melting && &o == &block;
        };
        CharacterController& c = Make(s, k.fire, {0.0f, 2.3f});
        CharacterController::isFireControlled = [&] { return k.fire; };
        c.hs = {-8.0f, 1.0f, 0.0f};  // an earlier safe ground
        s.Frames(30);
        EXPECT_EQ(c.body()->transform().parent(), &block.transform()) << "carried either way";
        if (k.melting) {
            EXPECT_EQ(c.hs, glm::vec3(-8.0f, 1.0f, 0.0f));
        } else {
            EXPECT_NEAR(c.hs.y, 3.0f, 0.15f) << "one above the block's top";
            EXPECT_NEAR(c.hs.x, 0.0f, 0.5f);
        }
    }
}

TEST(ContactsTest, ANewLevelKnowsNoDoorOfTheLastOne) {
    {
        // This scope ends the first scene before the second one starts. If its static door hook
        // survived, the character below would walk from 0 to x = 4 instead of staying in place.
        Scene s;
        CharacterController::doorVictoryX = [](bool) -> std::optional<float> { return 4.0f; };
    }
    Scene s;
    engine::LogCapture log;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(5);
    fire.OpenDoorrr();
    fire.MoveCenterDoor();
    s.Seconds(0.5);
    EXPECT_FALSE(log.AnyContaining("door")) << "a level without doors (a cage) is no fault";
    EXPECT_NEAR(fire.transform().position().x, 0.0f, 0.05f) << "cheers where it stands";
    EXPECT_FALSE(fire.lastWinAnimation.empty());
}

}  // namespace
