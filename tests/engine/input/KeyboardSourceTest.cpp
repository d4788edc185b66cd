// The keyboard feeding the virtual axes and buttons, through the player's bindings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestEvents.h"
#include "engine/input/KeyboardSource.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

using engine::InputBindings;
using engine::InputSystem;
using engine::KeyboardSource;
using namespace input_test;

namespace {

class KeyboardSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store.get());
        input.AddSource(&keyboard);
    }
    void TearDown() override { engine::Prefs::Use(nullptr); }

    // Runs one frame of input.
    void Frame() { input.BeginFrame(); }
    bool Send(const SDL_Event& e) { return keyboard.HandleEvent(e); }

    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    InputBindings bindings;
    KeyboardSource keyboard{bindings};
    InputSystem input;
};

TEST_F(KeyboardSourceTest, DefaultKeysDriveAxesAndButtonsWithEdges) {
    struct Case {
        SDL_Keycode key;
        float horizontal;
        float jump;
        const char* button;  // nullptr: none
    };
    const Case cases[] = {
        {SDLK_LEFT, -1, 0, nullptr}, {SDLK_a, -1, 0, nullptr}, {SDLK_RIGHT, 1, 0, nullptr},
        {SDLK_d, 1, 0, nullptr},     {SDLK_w, 0, 1, "Jump"},   {SDLK_UP, 0, 1, "Jump"},
        {SDLK_SPACE, 0, 1, "Jump"},  {SDLK_TAB, 0, 0, "Swap"}, {SDLK_ESCAPE, 0, 0, "Back"},
        {SDLK_p, 0, 0, "Pause"},
    };
    for (const Case& c : cases) {
        const std::string name = SDL_GetKeyName(c.key);
        SCOPED_TRACE(name);
        EXPECT_TRUE(Send(KeyDown(c.key))) << "a bound key is consumed";
        Frame();
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(input.GetAxis("Jump"), c.jump);
        if (c.button) {
            EXPECT_TRUE(input.GetButtonDown(c.button));
            EXPECT_TRUE(input.GetButton(c.button));
        }
        Frame();
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal) << "held keys stay held";
        if (c.button) {
            EXPECT_TRUE(input.GetButton(c.button));
            EXPECT_FALSE(input.GetButtonDown(c.button));
        }
        Send(KeyUp(c.key));
        Frame();
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
        EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0.0f);
        if (c.button) {
            EXPECT_TRUE(input.GetButtonUp(c.button)) << "released on the next frame, not later";
            EXPECT_FALSE(input.GetButton(c.button));
        }
    }
}

TEST_F(KeyboardSourceTest, BothDirectionsHeldReadZero) {
    Send(KeyDown(SDLK_LEFT));
    Send(KeyDown(SDLK_d));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Send(KeyDown(SDLK_a));  // a second left key changes nothing
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Send(KeyUp(SDLK_LEFT));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f) << "A still holds left";
    Send(KeyUp(SDLK_a));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(KeyboardSourceTest, RepeatsAreIgnoredAndQuickTapsAreNotLost) {
    Send(KeyDown(SDLK_SPACE));
    Send(KeyUp(SDLK_SPACE));  // down and up before the frame
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 1.0f);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));

    // A repeat of a key that is not held does not press it (its down was before a release).
    Send(KeyDown(SDLK_TAB, /*repeat=*/true));
    Frame();
    EXPECT_FALSE(input.GetButton("Swap"));
    // Repeats while held make no new edges.
    Send(KeyDown(SDLK_TAB));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Swap"));
    Send(KeyDown(SDLK_TAB, true));
    Send(KeyDown(SDLK_TAB, true));
    Frame();
    EXPECT_TRUE(input.GetButton("Swap"));
    EXPECT_FALSE(input.GetButtonDown("Swap"));
}

TEST_F(KeyboardSourceTest, FocusLossAndReleaseAllLetGoUntilPressedAgain) {
    for (SDL_WindowEventID why : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        Send(KeyDown(SDLK_RIGHT));
        Send(KeyDown(SDLK_w));
        Frame();
        ASSERT_TRUE(input.GetButton("Jump"));
        EXPECT_FALSE(Send(Window(why))) << "focus events are left for the event pump";
        Frame();
        EXPECT_TRUE(input.GetButtonUp("Jump"));
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
        // The keys are still down on the keyboard: their repeats do not bring them back, and
        // their later release is harmless.
        Send(KeyDown(SDLK_w, true));
        Frame();
        EXPECT_FALSE(input.GetButton("Jump"));
        Send(KeyUp(SDLK_w));
        Send(KeyUp(SDLK_RIGHT));
        Frame();
        EXPECT_FALSE(input.GetButton("Jump"));
    }

    Send(KeyDown(SDLK_p));
    Frame();
    input.ReleaseAll();
    Frame();
    EXPECT_FALSE(input.GetButton("Pause"));
    Send(KeyUp(SDLK_p));
    Send(KeyDown(SDLK_p));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Pause")) << "pressed anew after the release";
}

TEST_F(KeyboardSourceTest, OnlyBoundKeysAreConsumed) {
    EXPECT_TRUE(Send(KeyDown(SDLK_LEFT)));
    EXPECT_TRUE(Send(KeyUp(SDLK_LEFT)));
    EXPECT_FALSE(Send(KeyDown(SDLK_F5)));
    EXPECT_FALSE(Send(KeyUp(SDLK_F5)));
    EXPECT_FALSE(Send(MouseDown(10, 10))) << "pointers are the UI's";
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f) << "the tap of Left still counts once";
}

TEST_F(KeyboardSourceTest, RemappingChangesWhatAKeyDoesAtOnce) {
    Send(KeyDown(SDLK_w));
    Frame();
    ASSERT_TRUE(input.GetButton("Jump"));
    // W held while it is moved to Swap: this frame it is Swap, no longer Jump.
    ASSERT_TRUE(bindings.BindKey("Swap", SDLK_w));
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Swap"));
    EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0.0f);
    Send(KeyUp(SDLK_w));

    // A further named action becomes a button of its own.
    ASSERT_TRUE(bindings.BindKey("Overview", SDLK_o));
    Send(KeyDown(SDLK_o));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Overview"));
    // Adding W to Swap leaves Tab there.
    Send(KeyDown(SDLK_TAB));
    Frame();
    EXPECT_TRUE(input.GetButton("Swap"));
}

}  // namespace
