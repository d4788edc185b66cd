// Game controllers feeding the virtual axes and buttons: hot-plug, several pads, the stick's
// dead zone, bindings and rumble. Pads are simulated by a driver of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/GamepadDriver.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestEvents.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

using engine::GamepadSource;
using engine::InputBindings;
using engine::InputSystem;
using namespace input_test;

namespace {

// Device index n opens as instance id 100 + n, unless the test marks it as failing.
struct FakePads {
    // An entry lives from Open to Close, so a test can look here to see whether a pad was closed.
    std::map<SDL_JoystickID, bool> open;  // id -> has rumble
    // This list and noRumble hold device indexes, not instance ids. Open reads both, so a test
    // must fill them before it sends PadAdded.
    std::vector<int> failing;
    std::vector<int> noRumble;
    struct Shake {
        SDL_JoystickID id;
        std::uint16_t low, high;
        std::uint32_t ms;
    };
    // Each Rumble call that reaches the driver, in order, with the strengths already turned into
    // 16-bit values.
    std::vector<Shake> shakes;
};

class FakeDriver : public engine::GamepadDriver {
public:
    // The source owns the driver, so the record is kept outside it, where the test can still read
    // and change it. The record must outlive the driver.
    explicit FakeDriver(FakePads& pads) : pads_(pads) {}
    SDL_JoystickID Open(int index) override {
        if (std::find(pads_.failing.begin(), pads_.failing.end(), index) != pads_.failing.end())
            return -1;
        const bool rumble =
            std::find(pads_.noRumble.begin(), pads_.noRumble.end(), index) == pads_.noRumble.end();
        pads_.open[100 + index] = rumble;
        return 100 + index;
    }
    void Close(SDL_JoystickID id) override { pads_.open.erase(id); }
    std::string Name(SDL_JoystickID id) const override { return "pad " + std::to_string(id); }
    // An id that is not open has no rumble either.
    bool HasRumble(SDL_JoystickID id) const override {
        auto it = pads_.open.find(id);
        return it != pads_.open.end() && it->second;
    }
    bool Rumble(SDL_JoystickID id, std::uint16_t lo, std::uint16_t hi, std::uint32_t ms) override {
        pads_.shakes.push_back({id, lo, hi, ms});
        return true;
    }

private:
    FakePads& pads_;
};

class GamepadSourceTest : public ::testing::Test {
protected:
    // Changed bindings are saved through Prefs, so it is pointed at a store in memory before a
    // test remaps anything.
    void SetUp() override {
        engine::Prefs::Use(store.get());
        input.AddSource(&gamepad);
    }
    // Prefs is unbound while the store still exists; otherwise it would go on pointing at a
    // destroyed one.
    void TearDown() override { engine::Prefs::Use(nullptr); }

    // Events only change what the source holds. The input system picks that up in BeginFrame, so
    // the checks on input come after a Frame().
    void Frame() { input.BeginFrame(); }
    bool Send(const SDL_Event& e) { return gamepad.HandleEvent(e); }
    void Press(SDL_JoystickID id, SDL_GameControllerButton b) { Send(PadButton(id, b, true)); }
    void Release(SDL_JoystickID id, SDL_GameControllerButton b) { Send(PadButton(id, b, false)); }

    engine::LogCapture log;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    // Members are built in this order and destroyed in reverse: pads and bindings come before
    // gamepad, which uses both, and input comes last because it is given a pointer to gamepad.
    FakePads pads;
    InputBindings bindings;
    GamepadSource gamepad{bindings, std::make_unique<FakeDriver>(pads)};
    InputSystem input;
};

TEST_F(GamepadSourceTest, HotPlugAddsAndRemovesPads) {
    EXPECT_FALSE(Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true)))
        << "events of a pad that is not connected are not ours";
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));

    EXPECT_FALSE(Send(PadAdded(0))) << "hot-plug events stay visible to later handlers";
    Send(PadAdded(0));  // SDL may report a pad twice
    EXPECT_EQ(gamepad.padCount(), 1);
    EXPECT_TRUE(gamepad.connected(100));
    EXPECT_TRUE(log.AnyContaining("gamepad connected: pad 100"));

    // The same event that was turned down before the pad was connected is now taken.
    EXPECT_TRUE(Send(PadButton(100, SDL_CONTROLLER_BUTTON_A, true)));
    // The negative side reaches one step further than 32767, yet full left must read exactly -1.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // A held button can be read as an axis too, with the value 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);

    // Pulled out while holding: everything it held is let go on the next frame.
    Send(PadRemoved(100));
    // The pad is gone at once, while the release of its button shows only after the next Frame().
    EXPECT_EQ(gamepad.padCount(), 0);
    EXPECT_FALSE(pads.open.contains(100)) << "the driver closed it";
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Send(PadRemoved(100));  // a second removal is harmless

    // Plugged in again, it starts with nothing held.
    Send(PadAdded(0));
    // The pad comes back under the same id 100, so an A press or stick position left over from
    // before would show up here.
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);

    // A pad that cannot be opened is skipped.
    pads.failing.push_back(3);
    // Open returns -1 for index 3, so the count stays at the one pad that is connected.
    Send(PadAdded(3));
    EXPECT_EQ(gamepad.padCount(), 1);
}

TEST_F(GamepadSourceTest, DefaultButtonsMapToActions) {
    Send(PadAdded(0));
    struct Case {
        SDL_GameControllerButton button;
        float horizontal;
        const char* name;  // button pressed, nullptr: none
    };
    // Y and both shoulder buttons lead to the same action, and X is bound to nothing, so pressing
    // it must leave the axis at 0.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, nullptr},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, nullptr},
        {SDL_CONTROLLER_BUTTON_A, 0, "Jump"},
        {SDL_CONTROLLER_BUTTON_Y, 0, "Swap"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, "Swap"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, "Swap"},
        {SDL_CONTROLLER_BUTTON_B, 0, "Back"},
        {SDL_CONTROLLER_BUTTON_START, 0, "Pause"},
        {SDL_CONTROLLER_BUTTON_X, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InputBindings::ButtonName(c.button));
        Press(100, c.button);
        // The frame between press and release lets the down and the up edge be checked one after
        // the other.
        Frame();
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        if (c.name) {
            EXPECT_TRUE(input.GetButtonDown(c.name));
        }
        Release(100, c.button);
        Frame();
        if (c.name) {
            EXPECT_TRUE(input.GetButtonUp(c.name));
        }
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    }
    // Both d-pad directions read 0; the stick still counts next to them.
    Press(100, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Press(100, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // The d-pad directions are still held and cancel to 0, so the full stick alone decides the
    // axis.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(GamepadSourceTest, StickDeadZone) {
    Send(PadAdded(0));
    struct Case {
        std::int16_t raw;
        float expected;
    };
    // Dead zone 0.25 of 32767: up to 8191 reads 0, then (|v| - 0.25) / 0.75.
    const Case cases[] = {
        {0, 0.0f},           {8000, 0.0f},  {-8191, 0.0f},   {16384, 0.33334f},
        {-16384, -0.33334f}, {32767, 1.0f}, {-32768, -1.0f},
    };
    // For 16384: 16384 / 32767 is about 0.50002, less 0.25 leaves 0.25002, and divided by 0.75
    // that gives about 0.33335, within the tolerance. Each event replaces the position before it,
    // so the cases need no reset in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, c.raw));
        Frame();
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.expected, 1e-4f);
    }
    // Other axes do not steer.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 0));
    // The left stick is centred first, so any steering seen now would have to come from the other
    // axes.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);

    // 8000 / 32767 is about 0.244, which the zone of 0.25 read as 0. With no zone it passes
    // through unscaled.
    gamepad.SetDeadZone(0.0f);
    EXPECT_NEAR(gamepad.ShapeStick(8000), 8000.0f / 32767.0f, 1e-6f);
    // Taken as it is, 5 would put even full deflection inside the dead zone. The clamped zone is
    // still wide enough that 30000, about 0.92, reads 0.
    gamepad.SetDeadZone(5.0f);  // clamped: the stop still reads 1
    EXPECT_FLOAT_EQ(gamepad.ShapeStick(32767), 1.0f);
    EXPECT_FLOAT_EQ(gamepad.ShapeStick(30000), 0.0f);
}

TEST_F(GamepadSourceTest, SeveralPadsMerge) {
    Send(PadAdded(0));
    Send(PadAdded(1));
    ASSERT_EQ(gamepad.padCount(), 2);
    // The pads pull opposite ways: -16384 reads about -0.333 and 32767 reads 1. The result is 1
    // and not the sum 0.667.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, -16384));
    Send(PadAxis(101, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Press(100, SDL_CONTROLLER_BUTTON_A);
    Press(101, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f) << "the larger deflection wins";
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Jump is held by two pads, so letting go on one gives neither an up edge nor a second down
    // edge.
    Release(100, SDL_CONTROLLER_BUTTON_A);
    Send(PadAxis(101, SDL_CONTROLLER_AXIS_LEFTX, 0));
    Frame();
    EXPECT_TRUE(input.GetButton("Jump")) << "the other pad still holds it";
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.33334f, 1e-4f);
    // Pad 100 has already let go of A, so removing 101 takes away the last hold and Jump goes up.
    Send(PadRemoved(101));
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(gamepad.connected(100));
}

TEST_F(GamepadSourceTest, QuickTapsCountAndFocusLossReleases) {
    Send(PadAdded(0));
    // Both events arrive before a frame is begun. The tap must still show as pressed for one
    // frame, or quick presses would be lost at a low frame rate.
    Press(100, SDL_CONTROLLER_BUTTON_B);
    Release(100, SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Back"));
    Frame();
    EXPECT_FALSE(input.GetButton("Back"));

    Press(100, SDL_CONTROLLER_BUTTON_START);
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    // False leaves the event to the handlers after this one, which may need it too.
    EXPECT_FALSE(Send(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Pause"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f) << "the stick reads 0 until it moves";
    Release(100, SDL_CONTROLLER_BUTTON_START);  // the late release changes nothing
    // The first movement after the focus loss brings the stick back: 32000 / 32767 is about 0.977,
    // shaped to about 0.969.
    Send(PadAxis(100, SDL_CONTROLLER_AXIS_LEFTX, 32000));
    Frame();
    EXPECT_FALSE(input.GetButton("Pause"));
    EXPECT_GT(input.GetAxis("Horizontal"), 0.9f);
}

TEST_F(GamepadSourceTest, RemappedButtonsApply) {
    Send(PadAdded(0));
    // The source was built with these bindings and follows later changes to them without being
    // told.
    ASSERT_TRUE(bindings.BindButton("Jump", SDL_CONTROLLER_BUTTON_X));
    // A button belongs to one action at a time, so this takes A away from Jump.
    ASSERT_TRUE(bindings.BindButton("Back", SDL_CONTROLLER_BUTTON_A));
    Press(100, SDL_CONTROLLER_BUTTON_X);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    Release(100, SDL_CONTROLLER_BUTTON_X);
    Press(100, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_FALSE(input.GetButton("Jump")) << "A was moved to Back";
    EXPECT_TRUE(input.GetButton("Back"));
}

TEST_F(GamepadSourceTest, RumbleShakesOnlyPadsThatCan) {
    EXPECT_EQ(gamepad.Rumble(1.0f, 1.0f, 200), 0) << "no pad: nothing happens";
    pads.noRumble.push_back(1);
    Send(PadAdded(0));
    Send(PadAdded(1));
    // The result counts the pads that shook: pad 101 opened without rumble, so it is 1 and not 2.
    EXPECT_EQ(gamepad.Rumble(0.5f, 2.0f, 150), 1);
    ASSERT_EQ(pads.shakes.size(), 1u);
    EXPECT_EQ(pads.shakes[0].id, 100);
    // 0.5 * 65535 is 32767.5, which is rounded up to 32768.
    EXPECT_EQ(pads.shakes[0].low, 32768);
    EXPECT_EQ(pads.shakes[0].high, 65535) << "strengths are clamped to 0..1";
    EXPECT_EQ(pads.shakes[0].ms, 150u);
    // The low strength is clamped from -1 to 0. NaN has to become 0 before the conversion, because
    // turning NaN into an integer is undefined in C++.
    gamepad.Rumble(-1.0f, std::numeric_limits<float>::quiet_NaN(), 10);
    EXPECT_EQ(pads.shakes[1].low, 0);
    EXPECT_EQ(pads.shakes[1].high, 0);
}

TEST(GamepadSdlDriverTest, WithoutGameControllersNothingOpens) {
    // Headless: SDL's controller subsystem is never initialised, so a reported pad is skipped
    // with a warning and the source stays empty.
    engine::LogCapture log;
    InputBindings bindings;
    // No driver is passed in, so the source uses its SDL one.
    GamepadSource gamepad(bindings);
    gamepad.HandleEvent(PadAdded(0));
    EXPECT_EQ(gamepad.padCount(), 0);
    EXPECT_TRUE(log.AnyContaining("gamepad 0: game controllers are not initialised"));
    EXPECT_EQ(gamepad.Rumble(1, 1, 10), 0);
}

}  // namespace
