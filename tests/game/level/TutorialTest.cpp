// The first level's tutorial: its six hints in their order, driven by the controls, the keys
// and the swap button, and nothing of it once the tutorial is over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/core/EventDispatcher.h"
#include "game/level/LevelState.h"
#include "game/level/PressHandler.h"
#include "game/level/Tutorial01.h"

namespace game {
namespace {

// Plays the first level's tutorial frame by frame. Build makes the two characters, the buttons and
// six hints and hands them to the tutorial; a test then scripts input or sets a character's
// hasKey, runs a frame, and reads the visible hints through Shown. Anything the tutorial should
// find saved must be in the store before Build, because Build runs its first frame.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        engine::Prefs::Use(store.get());
        EventDispatcher::ClearAllListener();
        LevelState::Reset();
        // The world gets only a pointer to the scripted input, which the fixture owns.
        world.input().AddSource(&input);
    }
    ~TutorialTest() override {
        // The input is declared after the world and so is destroyed before it. Removing it here
        // keeps the world from holding a pointer to a dead source.
        world.input().RemoveSource(&input);
        LevelState::Reset();
        engine::Prefs::Use(nullptr);
    }

    // Called by each test rather than by the constructor, so that a test can first write the saved
    // tutorial state.
    void Build() {
        fire = &world.CreateObject("Fire").AddComponent<FireController>();
        ice = &world.CreateObject("Ice").AddComponent<IceController>();
        auto& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
        auto& swapImage =
            engine::UiFactory::CreateImage(canvas.transform(), "SwapButton", {0.5f, 0.5f}, {0, 0},
                                           {200, 200}, engine::Color::White());
        press = &swapImage.gameObject().AddComponent<PressHandler>();
        swap = &swapImage.gameObject();
        jump = &world.CreateObject("JumpButton", &canvas.transform());
        other = &world.CreateObject("SkipAdsButton", &canvas.transform());
        auto& holder = world.CreateObject("Tutorial");
        tutorial = &holder.AddComponent<Tutorial01>();
        for (int i = 0; i < 6; i++) {
            auto& hint = world.CreateObject("Hint" + std::to_string(i), &holder.transform());
            // Only the first hint starts out visible. When a finished tutorial then shows none,
            // the tutorial itself must have hidden it.
            hint.SetActive(i == 0);
            tutorial->step.emplace_back(&hint);
        }
        tutorial->buttonSwap = swap;
        tutorial->buttonW = jump;
        tutorial->hideObjs = {other};
        // The first frame starts the tutorial, which hides the buttons or leaves them visible
        // depending on the saved state.
        run.Step(1);
    }
    // The hints shown, by number.
    std::vector<int> Shown() const {
        // Lists every active hint, so comparing with {2} checks that hint 2 is shown and also that
        // the earlier ones are gone.
        std::vector<int> out;
        for (int i = 0; i < 6; i++)
            if (tutorial->step[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i);
        return out;
    }
    // Scripts the axis for exactly the next frame and runs that frame. After one frame run, the
    // value holds in frame 2 only, and any later step sees the axis released.
    void Hold(const char* axis, float value) {
        input.Axis(axis, value, run.framesRun() + 1, run.framesRun() + 1);
        run.Step(1);
    }

    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::UiSystem ui{world};
    engine::ScriptedInput input;
    FireController* fire = nullptr;
    IceController* ice = nullptr;
    PressHandler* press = nullptr;
    engine::GameObject *swap = nullptr, *jump = nullptr, *other = nullptr;
    Tutorial01* tutorial = nullptr;
};

// The way through is: move, own a key, press swap, jump, then own the second key. Between these
// steps the test tries input that belongs to another step, which must not move the tutorial on.
TEST_F(TutorialTest, HintsFollowOneAnotherInOrder) {
    Build();
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(swap->activeSelf());
    EXPECT_FALSE(jump->activeSelf());
    EXPECT_FALSE(other->activeSelf());

    // A key before moving does not skip the first hint.
    fire->hasKey = true;
    run.Step(3);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(swap->activeSelf());

    // One frame advances one hint at most: the key is already held, yet this frame stops at hint
    // 1.
    Hold("Horizontal", -1.0f);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    run.Step(1);  // the key already held: the next frame moves on
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_TRUE(swap->activeSelf());
    EXPECT_FALSE(jump->activeSelf());

    // A jump before the swap changes nothing.
    Hold("Jump", 1.0f);
    EXPECT_EQ(Shown(), std::vector<int>{2});

    // A tap on the swap button that goes down and up between two frames still counts.
    ui.Tap({960, 540});
    // The press is counted at once, before any frame runs. The tutorial can therefore find it in
    // the next frame even though the button is already up again.
    EXPECT_EQ(press->pressCount(), 1);
    run.Step(1);
    EXPECT_EQ(Shown(), std::vector<int>{3});
    EXPECT_TRUE(jump->activeSelf());

    // Half of the axis is not taken as a jump; the full value below is.
    Hold("Jump", 0.5f);
    EXPECT_EQ(Shown(), std::vector<int>{3});
    Hold("Jump", 1.0f);
    EXPECT_EQ(Shown(), std::vector<int>{4});

    // The fire character's key is still held and is not enough here. The last hint waits until the
    // ice character has one too.
    run.Step(2);
    EXPECT_EQ(Shown(), std::vector<int>{4});
    ice->hasKey = true;
    run.Step(1);
    EXPECT_EQ(Shown(), std::vector<int>{5});
    EXPECT_TRUE(tutorial->endstep5);
    EXPECT_FALSE(other->activeSelf()) << "hideObjs stay hidden while the tutorial runs";
}

// Here the ice character's key completes the key hint, where the test above used the fire
// character's, and moving right serves as well as moving left.
TEST_F(TutorialTest, TheSwapKeyCountsAsAPressOfTheSwapButton) {
    Build();
    Hold("Horizontal", 1.0f);
    ice->hasKey = true;
    run.Step(1);
    ASSERT_EQ(Shown(), std::vector<int>{2});
    // Scheduled for the very next frame. The pointer is not used, so only the key can bring up
    // hint 3.
    input.Press("Swap", run.framesRun() + 1);
    run.Step(1);
    EXPECT_EQ(Shown(), std::vector<int>{3});
}

TEST_F(TutorialTest, AnEndedTutorialShowsTheButtonsAndNoHint) {
    // Must be saved before Build, whose first frame already acts on it.
    store->SetInt("tutorial", Tutorial01::kOver);
    Build();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(swap->activeSelf());
    EXPECT_TRUE(jump->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    // Movement would complete the first step of a running tutorial. Here endstep1 stays false, so
    // the steps are not even followed in the background.
    Hold("Horizontal", 1.0f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(tutorial->endstep1);
}

}  // namespace
}  // namespace game
