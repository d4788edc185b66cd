// The level characters' animation driver on the shipped boy and girl skeletons: no restart of
// a playing animation, the magnet look, the landing lengths, running dust and a new skin shown
// at once.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterState.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/level/LevelState.h"
#include "game/level/PoolingManager.h"
#include "game/skins/CharacterSkeletons.h"
#include "game/skins/MixSkinManager.h"
#include "support/SavedProfile.h"

namespace {

using game::CharacterState;
using game::PlayerAnimationController;

// Asks the driver to run every frame, as the movement controller does while running.
class KeepRunning : public engine::Component {
public:
    // Must be set before the next frame, because Update uses it without a check.
    PlayerAnimationController* driver = nullptr;

protected:
    void Update() override { driver->SetAnimation(CharacterState::Run, true, 1.0f, false); }
};

// Builds characters the way a level does, with a skeleton, a driver and a child object at the
// feet, and lets tests drive them by direct calls, by events and by stepping frames. What a test
// sees is the entry on track 0 of the skeleton's animation state: its name, its loop flag and its
// identity. Comparing the entry itself shows whether an animation was restarted, which the name
// alone cannot.
class AnimationDriver : public ::testing::Test {
protected:
    struct Character {
        engine::GameObject* object = nullptr;
        engine::GameObject* feet = nullptr;
        engine::SkeletonAnimation* skeleton = nullptr;
        PlayerAnimationController* driver = nullptr;

        // Gives an empty string when nothing plays on track 0, so tests can compare names without
        // checking for an entry first.
        std::string playing() const {
            auto entry = skeleton->state()->GetCurrent(0);
            return entry ? entry->name() : std::string();
        }
        // Needs an entry on track 0; the tests call it after something has been played.
        bool looping() const { return skeleton->state()->GetCurrent(0)->loop; }
    };

    void SetUp() override {
        game::EventDispatcher::ClearAllListener();
        // The skin manager is in place before any character is made, since characters are dressed
        // from the selected skin.
        world.CreateObject("MixSkinManager").AddComponent<game::MixSkinManager>();
        game::GameConfig::SetUnlockUseSwordSkill(false);
    }
    void TearDown() override {
        game::LevelState::Reset();
        game::EventDispatcher::ClearAllListener();
    }

    // Wires the driver's fields by hand and runs no frame. Tests step one frame afterwards so that
    // the driver can start, which is when it measures the landing lengths and the skin is put on.
    // nameChar serves both as the object's name and as the prefix of its animations, as in
    // "boy_idle".
    Character Make(const std::string& nameChar, glm::vec2 at = {0.0f, 0.0f}) {
        Character c;
        c.object = &world.CreateObject(nameChar);
        c.object->transform().SetPosition(at);
        c.feet = &world.CreateObject("smoke", &c.object->transform());
        // The position is relative to the character, so flipping the character's x scale moves the
        // feet to its other side.
        c.feet->transform().SetLocalPosition({-0.3f, 0.05f});
        c.skeleton = &c.object->AddComponent<engine::SkeletonAnimation>();
        c.skeleton->SetSkeletonData(looks_test::CharacterSkeleton(nameChar));
        c.driver = &c.object->AddComponent<PlayerAnimationController>();
        c.driver->nameChar = nameChar;
        c.driver->playerSkeleton = c.skeleton;
        c.driver->transformPlayer = c.object;
        c.driver->transformSpawSmoke = c.feet;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(1.0 / 60.0);
    }

    testing_support::SavedProfile profile;
    engine::World world;
};

TEST_F(AnimationDriver, SameNameKeepsPlayingAndWithLoopRestarts) {
    Character boy = Make("boy");
    Frames(1);
    boy.driver->SetAnimation(CharacterState::Idle, true, 1.0f, false);
    // Kept to compare by identity below: a restart would put a new entry on the track.
    auto first = boy.skeleton->state()->GetCurrent(0);
    EXPECT_EQ(boy.playing(), "boy_idle");
    EXPECT_EQ(boy.driver->currentAnimationState, "idle");
    // Thirty frames are 0.5 s, the track time expected if the entry ran on undisturbed.
    Frames(30);
    boy.driver->SetAnimation(CharacterState::Idle, true, 1.0f, false);
    EXPECT_EQ(boy.skeleton->state()->GetCurrent(0), first);  // not restarted
    EXPECT_NEAR(first->trackTime, 0.5f, 1e-3f);

    // A different name does replace the entry, and the speed goes to the time scale of the whole
    // animation state.
    boy.driver->SetAnimation(CharacterState::Push, true, 1.5f, false);
    EXPECT_EQ(boy.playing(), "boy_push");
    EXPECT_FLOAT_EQ(boy.skeleton->state()->timeScale, 1.5f);
    auto push = boy.skeleton->state()->GetCurrent(0);
    Frames(6);
    // Unlike SetAnimation, this call replays even the name that is already playing, and applies
    // the new loop flag and speed.
    boy.driver->SetAnimationWithLoop(CharacterState::Push, false, 1.0f);
    EXPECT_NE(boy.skeleton->state()->GetCurrent(0), push);  // restarted
    EXPECT_FALSE(boy.looping());
    EXPECT_FLOAT_EQ(boy.skeleton->state()->timeScale, 1.0f);

    boy.driver->PushFromWall();
    EXPECT_EQ(boy.playing(), "boy_push_2");
    EXPECT_TRUE(boy.looping());
}

TEST_F(AnimationDriver, MagnetLookWhileItRunsAndReplayOnStartAndEnd) {
    float magnet = 0.0f;
    // The function is static and shared by all drivers. It captures the local by reference, so
    // changing magnet below changes what both characters read.
    PlayerAnimationController::magnetTime = [&] { return magnet; };
    Character boy = Make("boy");
    Character girl = Make("girl", {1.0f, 0.0f});
    Frames(1);
    boy.driver->SetAnimation(CharacterState::Idle, true, 1.0f, false);
    // A speed other than 1 is used so that the replay's reset to 1 can be seen below.
    girl.driver->SetAnimation(CharacterState::Run, true, 1.2f, false);

    // The magnet starts: both replay their current animation once with the suffix.
    magnet = 5.0f;
    // The remaining time is set before the event is posted, because the drivers choose the suffix
    // while handling it.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::ActiveMagnet);
    EXPECT_EQ(boy.playing(), "boy_idle_magnet");
    EXPECT_FALSE(boy.looping());
    EXPECT_EQ(girl.playing(), "girl_run_magnet");
    EXPECT_FLOAT_EQ(girl.skeleton->state()->timeScale, 1.0f);
    // The per-step choice of the same name does not restart it...
    auto once = boy.skeleton->state()->GetCurrent(0);
    // The asked-for name stays "idle", so the call counts as the same animation: it neither
    // restarts the entry nor turns its loop back on.
    boy.driver->SetAnimation(CharacterState::Idle, true, 1.0f, false);
    EXPECT_EQ(boy.skeleton->state()->GetCurrent(0), once);
    // ...the next different one plays with the suffix, looped as asked.
    boy.driver->SetAnimation(CharacterState::Run, true, 1.0f, false);
    EXPECT_EQ(boy.playing(), "boy_run_magnet");
    EXPECT_TRUE(boy.looping());

    // The magnet ends: back to the plain look, once.
    magnet = 0.0f;
    // Posting the end event replays the running names without the suffix, again without looping,
    // though run had been looping.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::DeActiveMagnet);
    EXPECT_EQ(boy.playing(), "boy_run");
    EXPECT_FALSE(boy.looping());
    EXPECT_EQ(girl.playing(), "girl_run");
    boy.driver->SetAnimation(CharacterState::JumpUp, false, 1.0f, false);
    EXPECT_EQ(boy.playing(), "boy_jump_up");

    // Still listening while disabled; a magnet event before anything played changes nothing.
    boy.driver->SetEnabled(false);
    magnet = 3.0f;
    game::EventDispatcher::PostEvent(nullptr, game::EventID::ActiveMagnet);
    // The jump is replayed although the component is disabled, so disabling a driver must not drop
    // its magnet listeners.
    EXPECT_EQ(boy.playing(), "boy_jump_up_magnet");
    Character late = Make("girl");
    Frames(1);
    game::EventDispatcher::PostEvent(nullptr, game::EventID::ActiveMagnet);
    // This driver has played nothing, so there is no current animation to replay and the track
    // stays empty.
    EXPECT_EQ(late.playing(), "");
}

TEST_F(AnimationDriver, LandingLengthsAreMeasuredAtStart) {
    for (const char* name : {"boy", "girl"}) {
        Character c = Make(name);
        Frames(1);
        auto data = looks_test::CharacterSkeleton(name);
        const std::string prefix = std::string(name) + "_";
        // The lengths must match the skeleton's data exactly, so nothing is hard-coded here and a
        // re-exported skeleton needs no new numbers.
        EXPECT_FLOAT_EQ(c.driver->jumpDownAnimDuration,
                        data->FindAnimation(prefix + "jump_down")->duration);
        EXPECT_FLOAT_EQ(c.driver->offAirAnimDuration,
                        data->FindAnimation(prefix + "air_off")->duration);
        // Guards against a length that was never measured and stayed 0.
        EXPECT_GT(c.driver->jumpDownAnimDuration, 0.1f);
        EXPECT_GT(c.driver->offAirAnimDuration, 0.1f);
        // Measured without the magnet suffix even while the magnet runs.
        PlayerAnimationController::magnetTime = [] { return 4.0f; };
        // The array counts from zero while the names count from one: index 10 is "win_11".
        EXPECT_FLOAT_EQ(c.driver->GetTimeDurationAnimation(CharacterState::Wins[10]),
                        data->FindAnimation(prefix + "win_11")->duration);
        // Cleared because the function is static and would otherwise still report a running magnet
        // to the girl's pass.
        PlayerAnimationController::magnetTime = nullptr;
    }
    // An unknown name or a driver without a skeleton answers 0 with a warning.
    engine::LogCapture log;
    Character boy = Make("boy");
    EXPECT_FLOAT_EQ(boy.driver->GetTimeDurationAnimation("fly"), 0.0f);
    // Without a skeleton both the length query and SetAnimation have to return quietly instead of
    // using the null pointer.
    boy.driver->playerSkeleton = nullptr;
    EXPECT_FLOAT_EQ(boy.driver->GetTimeDurationAnimation(CharacterState::JumpDown), 0.0f);
    boy.driver->SetAnimation(CharacterState::Idle, true, 1.0f, false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "PlayerAnimationController 'boy': no skeleton to play 'idle' on"));
}

TEST_F(AnimationDriver, RunningLeavesAPuffEveryThreeTenthsOfASecond) {
    auto& pool = world.CreateObject("Pool").AddComponent<game::PoolingManager>();
    pool.UseDefaultEffects(1);
    Character boy = Make("boy", {2.0f, 1.0f});
    // Mirroring turns the feet's local x of -0.3 into +0.3, so from x = 2 the puff belongs at 2.3;
    // y is not flipped and gives 1 + 0.05.
    boy.object->transform().SetLocalScale({-1.0f, 1.0f});  // facing left
    Frames(1);
    auto& runner = boy.object->AddComponent<KeepRunning>();
    runner.driver = boy.driver;

    int puffs = 0;
    float last = 0.0f;
    int busyMost = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one second
        Frames(1);
        // The delay counts down between puffs and is set anew when one is spawned, so a rise from
        // one frame to the next marks a puff.
        if (boy.driver->timeDelaySpawSmoke > last) ++puffs;
        last = boy.driver->timeDelaySpawSmoke;
        // Effects in use are all those of this kind minus the ones lying free in the pool.
        int busy = pool.CountOf(game::EffectKind::SmokeRuns) -
                   pool.FreeCountOf(game::EffectKind::SmokeRuns);
        busyMost = std::max(busyMost, busy);
        // The place is checked on the first frame only, when exactly one puff is out.
        if (frame == 0) {
            ASSERT_EQ(busy, 1);
            for (auto& ref : pool.listVFXPool) {
                engine::GameObject* fx = ref.get();
                // The list also holds empty references, resting effects and other kinds, so those
                // are passed over.
                if (!fx || !fx->activeSelf() ||
                    fx->name() != game::EffectKindName(game::EffectKind::SmokeRuns))
                    continue;
                EXPECT_NEAR(fx->transform().position().x, 2.3f, 1e-4f);  // the mirrored feet
                EXPECT_NEAR(fx->transform().position().y, 1.05f, 1e-4f);
                // The puff's x scale takes the character's facing: -0.25 for left, while y stays
                // positive.
                EXPECT_FLOAT_EQ(fx->transform().localScale().x, -0.25f);
                EXPECT_FLOAT_EQ(fx->transform().localScale().y, 0.25f);
            }
        }
    }
    // With 0.3 s between them, puffs fall at about 0, 0.3, 0.6 and 0.9 s, which makes four within
    // the second.
    EXPECT_EQ(puffs, 4);
    // A puff outlives the 0.3 s gap by 0.1 s, so two overlap for a moment but never three.
    EXPECT_EQ(busyMost, 2);  // each puff lasts 0.4 s
    EXPECT_EQ(boy.playing(), "boy_run");

    // Standing still: no more puffs, and every puff goes back to the pool.
    runner.SetEnabled(false);
    // Half a second is longer than a puff lasts, so even one spawned on the last running frame has
    // ended.
    Frames(30);
    EXPECT_EQ(pool.FreeCountOf(game::EffectKind::SmokeRuns),
              pool.CountOf(game::EffectKind::SmokeRuns));
}

TEST_F(AnimationDriver, ShopSkinChangeDressesBothCharactersAtOnce) {
    Character boy = Make("boy");
    Character girl = Make("girl", {1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(boy.skeleton->skeleton()->skin()->name(), "Char/B0");
    EXPECT_EQ(girl.skeleton->skeleton()->skin()->name(), "Char/G0");
    boy.driver->SetAnimation(CharacterState::Run, true, 1.0f, false);
    Frames(10);
    auto running = boy.skeleton->state()->GetCurrent(0);

    // One selected number dresses both characters; each adds its own letter, giving "Char/B12" and
    // "Char/G12".
    game::GameConfig::SetSelectedSkin(12);
    // No frame is stepped after this, so the checks below hold only if the skin changes while the
    // event is handled.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateShopSkin);
    for (const Character* c : {&boy, &girl}) {
        const engine::Skeleton& sk = *c->skeleton->skeleton();
        const std::string skin = c == &boy ? "Char/B12" : "Char/G12";
        EXPECT_EQ(sk.skin()->name(), skin);
        // The body slot shows the new skin's attachment in this frame already.
        const int body = sk.data().FindSlot("body");
        // Compares the attachment itself with the one in the new skin, since setting the skin's
        // name alone would not prove that the slot was refreshed.
        EXPECT_EQ(sk.slots()[body].attachment,
                  sk.data().FindSkin(skin)->GetAttachment(body, "body"));
    }
    // The same entry as before the change: dressing must not touch the animation state.
    EXPECT_EQ(boy.skeleton->state()->GetCurrent(0), running);  // the run goes on
}

}  // namespace
