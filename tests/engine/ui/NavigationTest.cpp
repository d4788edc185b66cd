// Moving the focus between widgets with the keyboard and gamepads, and pressing the focused one.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSdlInput.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Selectable;
using engine::UiFactory;
using D = engine::UiSystem::Direction;
using ui_test::UiFixture;

// Gives the tests a navigating canvas, named buttons and a log of their presses. Tests place
// buttons with Make, move the focus through ui or SDL events, then compare Focused() and calls
// with what they expect.
class NavigationTest : public UiFixture {
protected:
    // This hides UiFixture's SetUp and does not call it, so set-up code placed there would not run
    // for these tests.
    void SetUp() override { canvas.navigation = true; }

    // Position and size are canvas units from the parent's centre, y up; a null parent means the
    // canvas root. The name doubles as label, map key and log prefix, so reusing one replaces the
    // earlier button's map entry.
    Button& Make(const std::string& name, glm::vec2 pos, glm::vec2 size = {200, 100},
                 engine::Transform* parent = nullptr) {
        Button& b =
            UiFactory::CreateButton(parent ? *parent : root, name, {0.5f, 0.5f}, pos, size, name);
        // The name is captured by copy because the listeners outlive this call. Down and click are
        // logged separately, so a test can check that a press gives both, and in that order.
        b.onPressDown.AddListener([this, name] { calls.push_back(name + " down"); });
        b.onClick.AddListener([this, name] { calls.push_back(name + " click"); });
        buttons[name] = &b;
        return b;
    }
    // Two rows of three, and a small button H off the grid, right of and below the middle
    // of the top row (canvas units from the centre, y up):
    //     A   B   C
    //           H
    //     D   E   F
    void MakeGrid() {
        Make("A", {-300, 150});
        Make("B", {0, 150});
        Make("C", {300, 150});
        Make("D", {-300, -150});
        Make("E", {0, -150});
        Make("F", {300, -150});
        Make("H", {160, -20}, {100, 60});
    }
    // No focus reads as an empty string, so tests compare names without a null check.
    std::string Focused() const {
        const Selectable* f = ui.focused();
        return f ? f->gameObject().name() : "";
    }
    // at() throws for a name that Make has not registered, so a typo fails the test instead of
    // clearing the focus.
    void FocusOn(const std::string& name) { ui.SetFocus(buttons.at(name)); }

    // Borrowed pointers: the world owns the buttons. Destroying one leaves its entry dangling, so
    // that name must not be looked up afterwards.
    std::map<std::string, Button*> buttons;
    std::vector<std::string> calls;
};

TEST_F(NavigationTest, MovesGoToTheBestButtonThatWay) {
    MakeGrid();
    // B to C is 300 along and 0 aside; B to H is 160 along but 170 aside, which counts as 340.
    // From H, going left, E and B are both 160 along, and E wins by being 130 aside against 170.
    // Going up from H, C and B are both 170 along, and C wins with 140 aside against 160.
    struct Case {
        const char* from;
        D direction;
        const char* to;
    };
    // Sideways distance weighs twice: B's right is C, although H is nearer.
    const Case cases[] = {
        {"B", D::Right, "C"}, {"B", D::Down, "E"}, {"E", D::Up, "B"},   {"C", D::Down, "F"},
        {"E", D::Right, "F"}, {"H", D::Left, "E"}, {"H", D::Up, "C"},   {"D", D::Up, "A"},
        {"A", D::Left, "A"},  {"A", D::Up, "A"},   {"F", D::Down, "F"}, {"D", D::Right, "E"},
    };
    for (const Case& c : cases) {
        FocusOn(c.from);
        // The result is true even when nothing lies that way and the focus stays put, as with A
        // going left.
        EXPECT_TRUE(ui.Navigate(c.direction));
        EXPECT_EQ(Focused(), c.to) << "from " << c.from << " way " << static_cast<int>(c.direction);
    }
}

TEST_F(NavigationTest, TheFirstMoveLandsOnTheCanvasChoiceOrNearTheTopCentre) {
    MakeGrid();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(ui.focusRingVisible());
    ui.Navigate(D::Left);  // lands, does not move on yet
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(ui.focusRingVisible());

    ui.SetFocus(nullptr);
    // The canvas's own choice beats the top centre, and the direction of a landing move does not
    // matter: Up lands on E in the bottom row.
    canvas.firstSelected = buttons["E"];
    ui.Navigate(D::Up);
    EXPECT_EQ(Focused(), "E");
    // A first choice that cannot be reached is passed over.
    ui.SetFocus(nullptr);
    buttons["E"]->interactable = false;
    ui.Submit();  // a submit with no focus only focuses
    // H is the nearest button to E, the last one focused, yet B is chosen: clearing the focus with
    // SetFocus(nullptr) also drops the remembered place. A focus lost because its button went away
    // keeps it.
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NavigationTest, DisabledHiddenAndDestroyedButtonsAreSkipped) {
    MakeGrid();
    buttons["C"]->interactable = false;
    FocusOn("B");
    ui.Navigate(D::Right);
    // With C out, H costs 160 + 2 * 170 = 500 and F costs 300 + 2 * 300 = 900, so H is next.
    EXPECT_EQ(Focused(), "H");
    buttons["C"]->interactable = true;
    // Hiding the object and disabling the component must each take a button out of the search,
    // just as clearing interactable does.
    buttons["H"]->gameObject().SetActive(false);
    buttons["F"]->SetEnabled(false);
    FocusOn("E");
    ui.Navigate(D::Right);
    EXPECT_EQ(Focused(), "C") << "the only one left that way";

    // The focused button goes away: the next move starts from the nearest one to where it was.
    FocusOn("C");
    world.Destroy(buttons["C"]->gameObject());
    Frames(1);
    EXPECT_EQ(Focused(), "");
    ui.Navigate(D::Down);
    // From C's old place at (300, 150), B is 300 away and E about 424; H is hidden and F disabled.
    // Down does not steer this move, since it only lands.
    EXPECT_EQ(Focused(), "B");
}

TEST_F(NavigationTest, APopupsShadeKeepsTheFocusInsideThePopup) {
    MakeGrid();
    FocusOn("A");
    // A shade over the whole screen and a panel with two buttons on it.
    auto& shade = UiFactory::CreateImage(root, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                                         Color::Bytes(0, 0, 0, 128));
    auto& panel = UiFactory::CreateImage(shade.transform(), "Panel", {0.5f, 0.5f}, {0, 0},
                                         {800, 400}, Color::White());
    // The panel is centred on the canvas, so these offsets can be compared directly with the
    // grid's positions.
    Make("Yes", {-150, 0}, {200, 100}, &panel.transform());
    Make("No", {150, 0}, {200, 100}, &panel.transform());

    // No frame or move runs between covering A and this read, so focused() already has to leave
    // out a covered widget.
    EXPECT_EQ(Focused(), "") << "A is covered";
    ui.Navigate(D::Right);
    EXPECT_EQ(Focused(), "Yes") << "the nearest to where A was";
    // Yes and No are level, so Up and Down find nothing inside the popup and must not escape to
    // the grid behind the shade. The first Right goes to No and the second has nowhere to go.
    for (D d : {D::Up, D::Down, D::Right, D::Right, D::Up, D::Down}) {
        ui.Navigate(d);
        EXPECT_TRUE(Focused() == "Yes" || Focused() == "No") << Focused();
    }
    EXPECT_EQ(Focused(), "No");
    ui.Submit();
    EXPECT_EQ(calls, (std::vector<std::string>{"No down", "No click"}));

    shade.gameObject().SetActive(false);
    ui.Navigate(D::Up);
    // No was at (150, 0), about 22 units from H at (160, -20).
    EXPECT_EQ(Focused(), "H") << "the nearest to where No was";
}

TEST_F(NavigationTest, SubmitPressesTheFocusedWidgetAsAClickWould) {
    Button& b = Make("Play", {0, 0});
    auto& t = UiFactory::CreateToggle(root, "Music", {0.5f, 0.5f}, {0, -200}, {80, 80}, false);
    int flips = 0;
    t.onValueChanged.AddListener([&](bool) { flips++; });

    ui.SetFocus(&b);
    EXPECT_TRUE(ui.Submit());
    EXPECT_EQ(calls, (std::vector<std::string>{"Play down", "Play click"}));
    // Submit does the press and the release in one call, so no pressed state is left behind.
    EXPECT_FALSE(b.isPressed());
    ui.Navigate(D::Down);
    ui.Submit();
    EXPECT_TRUE(t.isOn());
    ui.Submit();
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(flips, 2);

    // A button that turns uninteractable keeps no focus and is not pressed.
    calls.clear();
    ui.SetFocus(&b);
    b.interactable = false;
    ui.Submit();
    EXPECT_TRUE(calls.empty());
    // One whose click hides it is pressed once, safely.
    b.interactable = true;
    b.onClick.AddListener([&] { b.gameObject().SetActive(false); });
    ui.SetFocus(&b);
    ui.Submit();
    // The first submit hides the button from inside its own click. The second must not press it
    // again, so the log still holds one down and one click.
    ui.Submit();
    EXPECT_EQ(calls, (std::vector<std::string>{"Play down", "Play click"}));
}

TEST_F(NavigationTest, MovesAlongAFocusedSliderStepItsValue) {
    Make("Above", {0, 200});
    auto& s =
        UiFactory::CreateSlider(root, "Volume", {0.5f, 0.5f}, {0, 0}, {600, 40}, 0.0f, 1.0f, 0.5f);
    ui.SetFocus(&s);
    struct Case {
        engine::Slider::Direction axis;
        bool whole;
        D move;
        float value;  // from the middle
    };
    // A step is a tenth of the range, here 0.1. The move follows the axis on screen, so Right
    // lowers a right-to-left slider and Down raises a top-to-bottom one.
    const Case cases[] = {
        {engine::Slider::Direction::LeftToRight, false, D::Right, 0.6f},
        {engine::Slider::Direction::LeftToRight, false, D::Left, 0.4f},
        {engine::Slider::Direction::RightToLeft, false, D::Right, 0.4f},
        {engine::Slider::Direction::TopToBottom, false, D::Down, 0.6f},
        {engine::Slider::Direction::BottomToTop, false, D::Down, 0.4f},
    };
    for (const Case& c : cases) {
        s.direction = c.axis;
        s.SetValue(0.5f);
        ui.Navigate(c.move);
        EXPECT_NEAR(s.value(), c.value, 1e-5f) << static_cast<int>(c.axis);
        EXPECT_EQ(Focused(), "Volume");
    }
    s.direction = engine::Slider::Direction::LeftToRight;
    s.maxValue = 100.0f;
    // Whole numbers step by 1, not by a tenth of the range: 50 goes to 51, not 60.
    s.wholeNumbers = true;
    s.SetValue(50.0f);
    ui.Navigate(D::Right);
    EXPECT_FLOAT_EQ(s.value(), 51.0f);
    ui.Navigate(D::Up);  // across it: the focus moves on
    EXPECT_EQ(Focused(), "Above");
}

TEST_F(NavigationTest, FocusingAnItemOutOfViewScrollsOrPagesItIn) {
    // Six rows 150 apart on a 900 high content behind a 300 high viewport.
    auto& scroll =
        UiFactory::CreateScrollView(root, "List", {0.5f, 0.5f}, {}, {400, 300}, {400, 900});
    scroll.horizontal = false;
    for (int i = 0; i < 6; i++) {
        Button& row = Make("Row" + std::to_string(i), {0, -75.0f - 150.0f * i}, {300, 120},
                           &scroll.content->transform());
        auto* rt = row.gameObject().GetComponent<engine::RectTransform>();
        // Anchoring to the top middle makes y count down from the content's top edge. Row0's
        // centre is 75 below it and Row5's 825 below, inside the 900 high content.
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    }
    // Taken once, before any scrolling: the content moves and the viewport stays where it is.
    const engine::UiRect view = scroll.viewScreenRect();
    auto shown = [&](const std::string& name) {
        engine::UiRect r =
            buttons[name]->gameObject().GetComponent<engine::RectTransform>()->screenRect();
        // Half a pixel of slack absorbs rounding in the scroll position.
        return r.y >= view.y - 0.5f && r.y + r.h <= view.y + view.h + 0.5f;
    };
    FocusOn("Row0");
    for (int i = 1; i < 6; i++) {
        ui.Navigate(D::Down);
        ASSERT_EQ(Focused(), "Row" + std::to_string(i)) << "out of view, yet reachable";
        EXPECT_TRUE(shown(Focused()));
    }
    // Row5 ends 75 + 750 + 60 = 885 down the content, so showing it takes a scroll of at least 585
    // out of 900 - 300 = 600. That leaves about 0.025, where 0 is the bottom.
    EXPECT_LT(scroll.normalizedPosition().y, 0.1f) << "scrolled to the bottom";
    for (int i = 4; i >= 0; i--) {
        ui.Navigate(D::Up);
        ASSERT_EQ(Focused(), "Row" + std::to_string(i));
        EXPECT_TRUE(shown(Focused()));
    }

    // A page view turns to the page of the focused button.
    auto& pages = UiFactory::CreatePageView(root, "Pages", {0.5f, 0.5f}, {0, 400}, {600, 200},
                                            {Color::White(), Color::White()});
    pages.Layout();
    // Both buttons sit at the centre of their own page, so Second is one page to the right of
    // First and out of view until the page turns.
    Make("First", {0, 0}, {200, 100}, pages.content->transform().children()[0]);
    Make("Second", {0, 0}, {200, 100}, pages.content->transform().children()[1]);
    FocusOn("First");
    ui.Navigate(D::Right);
    EXPECT_EQ(Focused(), "Second");
    EXPECT_EQ(pages.currentPage(), 1);
}

// The keys and the pad go to the UI only while a canvas takes navigation; releases and the
// stick's moves always go on to the game.
TEST_F(NavigationTest, SdlKeysAndPadNavigateOnlyOnANavigatingCanvas) {
    MakeGrid();
    canvas.navigation = false;
    engine::UiSdlInput input(ui);
    // Returns what Handle returns: true when the UI consumed the event, false when the game should
    // get it too.
    auto key = [&](SDL_EventType type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return input.Handle(e);
    };
    // The timestamp is in milliseconds on the same clock as Tick, so the test can step through the
    // repeat delay without waiting.
    auto pad = [&](SDL_EventType type, int button, Uint32 ms) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.timestamp = ms;
        return input.Handle(e);
    };
    auto stick = [&](int axis, int value, Uint32 ms) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        e.caxis.timestamp = ms;
        return input.Handle(e);
    };

    EXPECT_FALSE(ui.NavigationActive());
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0));
    EXPECT_EQ(Focused(), "");

    canvas.navigation = true;
    // With no focus yet, the first key lands on B near the top centre instead of moving down.
    EXPECT_TRUE(key(SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_EQ(Focused(), "C");
    EXPECT_FALSE(key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_a)) << "other keys are the game's";
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)) << "Alt+Return is the window's";
    EXPECT_TRUE(calls.empty());
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE})
        EXPECT_TRUE(key(SDL_KEYDOWN, k));
    // Three submit keys, each logging a down and a click on C.
    EXPECT_EQ(calls.size(), 6u);

    // The d-pad moves at once, then repeats while held.
    FocusOn("A");
    EXPECT_TRUE(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1000));
    EXPECT_EQ(Focused(), "B");
    // One millisecond short of the delay nothing repeats; the next tick, exactly at the delay,
    // moves on from B to C.
    input.Tick(1000 + engine::UiSdlInput::kRepeatDelay - 1);
    EXPECT_EQ(Focused(), "B");
    input.Tick(1000 + engine::UiSdlInput::kRepeatDelay);
    EXPECT_EQ(Focused(), "C");
    EXPECT_FALSE(pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1500));
    FocusOn("A");
    input.Tick(5000);
    EXPECT_EQ(Focused(), "A") << "released: no more repeats";
    calls.clear();
    EXPECT_TRUE(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 5000));
    // The A in the log is the focused widget A, not the pad button that pressed it.
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "A click"}));
    EXPECT_FALSE(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 5000)) << "the back key";

    // The stick moves on crossing out of its dead zone, never consuming its motion.
    EXPECT_FALSE(stick(SDL_CONTROLLER_AXIS_LEFTY, engine::UiSdlInput::kStickDeadZone - 1, 6000));
    EXPECT_EQ(Focused(), "A");
    // SDL's vertical stick axis grows downwards, so a positive value moves from A to D.
    EXPECT_FALSE(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000, 6010));
    EXPECT_EQ(Focused(), "D");
    EXPECT_FALSE(stick(SDL_CONTROLLER_AXIS_LEFTY, 31000, 6020));
    EXPECT_EQ(Focused(), "D") << "still pushed: no new edge";
    // Returning to the centre ends the downward push, so the later repeat belongs to the push to
    // the right.
    EXPECT_FALSE(stick(SDL_CONTROLLER_AXIS_LEFTY, 0, 6030));
    EXPECT_FALSE(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000, 6040));
    EXPECT_EQ(Focused(), "E");
    input.Tick(6040 + engine::UiSdlInput::kRepeatDelay);
    EXPECT_EQ(Focused(), "F");
    stick(SDL_CONTROLLER_AXIS_LEFTX, 100, 7000);
    input.Tick(9000);
    EXPECT_EQ(Focused(), "F");
}

TEST_F(NavigationTest, TheFocusRingShowsAfterAKeyUntilAPointerGoesDown) {
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(960, 540, &error);
    ASSERT_NE(backend, nullptr) << error;
    Button& b = Make("Play", {0, 0});  // 200 x 100 at the centre: 100 x 50 pixels at this size
    Make("Far", {600, 300});
    ui.focusRingColor = Color::Bytes(255, 0, 255);
    ui.focusRingWidth = 3.0f;
    // The pixel just left of the button's middle, inside the ring.
    auto ringPixel = [&] {
        backend->BeginFrame(Color::Black());
        ui.Draw(*backend);
        backend->EndFrame();
        std::vector<std::uint8_t> px = backend->ReadPixels();
        const engine::UiRect r = b.gameObject().GetComponent<engine::RectTransform>()->screenRect();
        // Four bytes a pixel, rows from the top. Play's left edge is at x = 480 - 50 = 430 and its
        // middle at y = 270, so the sample is pixel (428, 270).
        const size_t i =
            (static_cast<size_t>(r.center().y) * 960 + static_cast<size_t>(r.x - 2)) * 4;
        return px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
    };
    ui.SetFocus(&b);
    EXPECT_FALSE(ringPixel()) << "no key used yet";
    // The move changes no focus but still counts as key use, which is what turns the ring on;
    // SetFocus alone does not.
    ui.Navigate(D::Down);  // nothing below: stays on Play
    EXPECT_TRUE(ringPixel());
    // A press in the window's corner, away from both buttons, is enough to hide the ring.
    ui.PointerDown({5, 5});
    ui.PointerUp({5, 5});
    EXPECT_FALSE(ringPixel());
    EXPECT_EQ(Focused(), "Play") << "the focus stays for the next key";
}

}  // namespace
