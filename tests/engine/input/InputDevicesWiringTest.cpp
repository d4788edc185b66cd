// Keyboard and gamepad wired as the window loop wires them: handlers on an event pump behind
// the UI, sources in one input system next to other sources.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/GamepadDriver.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestEvents.h"
#include "engine/input/KeyboardSource.h"
#include "engine/platform/EventPump.h"

using namespace input_test;

namespace {

// One pad that opens as id 7 and cannot rumble.
struct OnePad : engine::GamepadDriver {
    SDL_JoystickID Open(int) override { return 7; }
    void Close(SDL_JoystickID) override {}
    std::string Name(SDL_JoystickID) const override { return "test pad"; }
    bool HasRumble(SDL_JoystickID) const override { return false; }
    bool Rumble(SDL_JoystickID, std::uint16_t, std::uint16_t, std::uint32_t) override {
        return false;
    }
};

// Stands in for the UI: it takes every pointer press, as it does over a widget.
struct PointerTaker : engine::InputSource {
    bool held = false;
    void Poll(engine::InputFrame& f) override {
        if (held) f.Axis("Horizontal", 0.5f);
    }
    void ReleaseAll() override { held = false; }
};

TEST(InputDevicesWiringTest, DevicesSitBehindTheUiAndMergeWithItsControls) {
    engine::InputBindings bindings;
    engine::KeyboardSource keyboard(bindings);
    engine::GamepadSource gamepad(bindings, std::make_unique<OnePad>());
    PointerTaker ui;
    engine::InputSystem input;
    input.AddSource(&ui);
    input.AddSource(&keyboard);
    input.AddSource(&gamepad);

    engine::EventPump pump;
    int uiSaw = 0, devicesSawPointer = 0;
    pump.AddHandler(
        [&](const SDL_Event& e) {
            if (e.type != SDL_MOUSEBUTTONDOWN) return false;
            ++uiSaw;
            ui.held = true;
            return true;
        },
        engine::EventPump::kPriorityUi);
    pump.AddHandler([&](const SDL_Event& e) { return keyboard.HandleEvent(e); },
                    engine::EventPump::kPriorityInput);
    pump.AddHandler([&](const SDL_Event& e) { return gamepad.HandleEvent(e); },
                    engine::EventPump::kPriorityInput);
    pump.AddHandler(
        [&](const SDL_Event& e) {
            devicesSawPointer += e.type == SDL_MOUSEBUTTONDOWN;
            return false;
        },
        engine::EventPump::kPriorityInput + 1);

    EXPECT_TRUE(pump.Dispatch(MouseDown(5, 5)));
    EXPECT_EQ(uiSaw, 1);
    EXPECT_EQ(devicesSawPointer, 0) << "a pointer taken by the UI goes no further";
    EXPECT_TRUE(pump.Dispatch(KeyDown(SDLK_LEFT)));
    EXPECT_FALSE(pump.Dispatch(PadAdded(0)));
    EXPECT_TRUE(pump.Dispatch(PadButton(7, SDL_CONTROLLER_BUTTON_A, true)));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f) << "the largest magnitude wins";
    EXPECT_TRUE(input.GetButtonDown("Jump"));

    // Focus loss reaches the devices through the pump; the UI's control is let go by the
    // release of the whole input system.
    EXPECT_FALSE(pump.Dispatch(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_FALSE(pump.focused());
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    input.ReleaseAll();
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
