// The on-screen controls feed the virtual input, and what the UI takes never reaches the game.
#include <SDL_events.h>

#include <vector>

#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenInput.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiSdlInput.h"
#include "support/AllocationCount.h"

namespace {

using engine::Input;
using engine::UiFactory;
using engine::UiPointer;
using ui_test::UiFixture;

class OnScreenControlsTest : public UiFixture {
protected:
    engine::OnScreenButton& left = UiFactory::CreateOnScreenButton(
        root, "Left", {0, 0}, {100, 100}, {160, 160}, "<", "", "Horizontal", -1.0f);
    engine::OnScreenButton& right = UiFactory::CreateOnScreenButton(
        root, "Right", {0, 0}, {300, 100}, {160, 160}, ">", "", "Horizontal", 1.0f);
    engine::OnScreenButton& jump = UiFactory::CreateOnScreenButton(
        root, "Jump", {1, 0}, {-100, 100}, {160, 160}, "Jump", "Jump", "Jump", 1.0f);
    engine::OnScreenJoystick& stick =
        UiFactory::CreateJoystick(root, "Stick", {0.5f, 0}, {0, 150}, 200.0f);

    // One frame, then the input values as the game reads them.
    void Frame() { world.Frame(1.0 / 60.0); }
};

TEST_F(OnScreenControlsTest, PadsJumpAndJoystickFeedTheAxes) {
    const int f1 = UiPointer::kFirstFinger, f2 = f1 + 1;
    ui.PointerDown(Centre(left), f1);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    // A second finger on jump while the first holds left; the pad stays held wherever the
    // finger wanders.
    ui.PointerDown(Centre(jump), f2);
    ui.PointerMove(Centre(left) + glm::vec2(0, -300), f1);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Both pads held cancel out.
    ui.PointerDown(Centre(right));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    ui.PointerUp({0, 0}, f1);
    ui.PointerUp({0, 0}, f2);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    ui.PointerUp(Centre(right));

    // The joystick: half its range to the right is 0.5, past the range is 1.
    glm::vec2 c = Centre(stick);
    ui.PointerDown(c);
    ui.PointerMove(c + glm::vec2(stick.movementRange * 0.5f, 0));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(stick.knob->anchoredPosition.x, stick.movementRange * 0.5f, 1e-3f);
    ui.PointerMove(c + glm::vec2(-stick.movementRange * 3, 0));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f, 1e-4f);
    ui.PointerUp(c);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(stick.knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(OnScreenControlsTest, PollingHeldControlsAllocatesNothingOnceWarm) {
    ui.PointerDown(Centre(left), UiPointer::kFirstFinger);
    ui.PointerDown(Centre(jump), UiPointer::kFirstFinger + 1);
    Frame();
    engine::OnScreenInput source(world);
    engine::InputFrame frame;
    source.Poll(frame);  // the first poll sizes its storage
    {
        testing_support::AllocationCount count;
        for (int i = 0; i < 20; i++)
            source.Poll(frame);
        EXPECT_EQ(count.count(), 0u);
    }
    EXPECT_FLOAT_EQ(frame.axis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(frame.axis("Jump"), 1.0f);
    EXPECT_TRUE(frame.pressed("Jump"));
}

TEST_F(OnScreenControlsTest, ReleaseAllLetsGoUntilTheNextPress) {
    ui.PointerDown(Centre(right));
    ui.PointerDown(Centre(jump), UiPointer::kFirstFinger);
    Frame();
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::ReleaseAll();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(right.held());
    // The fingers are still down: moving them does not press again, lifting and pressing does.
    ui.PointerMove(Centre(right) + glm::vec2(3, 0));
    ui.PointerUp(Centre(right));
    ui.PointerDown(Centre(right));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // A control switched off lets go too.
    right.gameObject().SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// Through the event pump, as in the window: the UI handler comes first and consumes the
// pointer events it takes; a game-side handler behind it sees only the rest.
TEST_F(OnScreenControlsTest, APointerTakenByThePadNeverReachesTheGame) {
    engine::EventPump pump;
    engine::UiSdlInput sdl(ui);
    sdl.Attach(pump);
    std::vector<Uint32> gameSaw;
    float worldClicks = 0;
    pump.AddHandler(
        [&](const SDL_Event& e) {
            gameSaw.push_back(e.type);
            if (e.type == SDL_MOUSEBUTTONDOWN) worldClicks++;
            return false;
        },
        engine::EventPump::kPriorityInput);
    auto mouse = [&](Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = static_cast<int>(p.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
        }
        return pump.Dispatch(e);
    };
    auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / ui.screenSize().x;
        e.tfinger.y = p.y / ui.screenSize().y;
        return pump.Dispatch(e);
    };

    // The mouse presses the right pad: consumed, and the axis moves.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, Centre(right)));
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, {900, 500}));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(ui.PointerOverUi(UiPointer::kMouse));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, {900, 500}));
    EXPECT_TRUE(gameSaw.empty());
    // A click in the world goes through to the game.
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, {900, 500}));
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONUP, {900, 500}));
    EXPECT_EQ(worldClicks, 1);
    // A finger on the left pad and another in the world: only the second reaches the game.
    gameSaw.clear();
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 77, Centre(left)));
    EXPECT_FALSE(finger(SDL_FINGERDOWN, 78, {900, 500}));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(finger(SDL_FINGERUP, 77, Centre(left)));
    EXPECT_FALSE(finger(SDL_FINGERUP, 78, {900, 500}));
    EXPECT_EQ(gameSaw, (std::vector<Uint32>{SDL_FINGERDOWN, SDL_FINGERUP}));
    // The mouse events SDL makes up from a touch on the pad are the UI's too; from a touch in
    // the world, the game's.
    auto touchMouse = [&](Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        return pump.Dispatch(e);
    };
    EXPECT_TRUE(touchMouse(SDL_MOUSEBUTTONDOWN, Centre(left)));
    EXPECT_TRUE(touchMouse(SDL_MOUSEBUTTONUP, {900, 500}));
    EXPECT_FALSE(touchMouse(SDL_MOUSEBUTTONDOWN, {900, 500}));
    EXPECT_FALSE(touchMouse(SDL_MOUSEBUTTONUP, Centre(left)));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // not a press of the pad
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
