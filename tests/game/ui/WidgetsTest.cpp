// The game's UI kit: the theme's button (rim, shadow, pressed face, hit area), the counter chip,
// the panel's close button and shade, the toggle rows, and a picture of them drawn offscreen.
#include "game/ui/Widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/dev/GalleryScene.h"
#include "game/ui/Theme.h"

namespace {

using game::ui::kCentre;
using game::ui::kTheme;
using ui_test::UiFixture;
namespace ui = game::ui;

class UiKitTest : public UiFixture {
protected:
    // Gives null for a missing child as well as for a missing component, so callers assert the
    // pointer before they use it.
    template <class T>
    static T* Get(engine::Transform& parent, const char* child) {
        engine::Transform* t = parent.Find(child);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // The shift from the anchor in canvas units, with y pointing up.
    static glm::vec2 Offset(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
};

TEST_F(UiKitTest, AButtonHasTheThemesShadowRimAndFaceAndClicksOnItsFace) {
    const engine::Color blue = kTheme.blue;
    engine::Button& b = ui::MakeButton(root, "Go", kCentre, {0, 0}, {300, 120}, "Play", blue);
    int clicks = 0;
    b.onClick.AddListener([&] { clicks++; });

    // Drawn in this order: shadow, rim, face, label.
    engine::Transform& t = b.transform();
    // Children are drawn from first to last, so this order puts the face over the rim and the rim
    // over the shadow.
    ASSERT_EQ(t.childCount(), 4);
    const std::vector<std::string> order = {"GoShadow", "GoRim", "GoFace", "GoText"};
    for (std::size_t i = 0; i < order.size(); i++)
        EXPECT_EQ(t.GetChild(static_cast<int>(i))->gameObject().name(), order[i]);
    auto* shadow = Get<engine::Image>(t, "GoShadow");
    auto* rim = Get<engine::Image>(t, "GoRim");
    engine::Image* face = ui::ButtonFace(b);
    ASSERT_TRUE(shadow && rim && face);
    EXPECT_EQ(shadow->color, kTheme.buttonShadow);
    // A negative y moves the layer down, so it shows below the face.
    EXPECT_EQ(Offset(*shadow), glm::vec2(0, -kTheme.shadowDrop));
    EXPECT_FLOAT_EQ(rim->color.r, blue.r * kTheme.rimDarken);
    EXPECT_FLOAT_EQ(rim->color.b, blue.b * kTheme.rimDarken);
    EXPECT_EQ(Offset(*rim), glm::vec2(0, -kTheme.rimDrop));
    EXPECT_EQ(face->color, blue);
    ASSERT_NE(ui::ButtonText(b), nullptr);
    EXPECT_EQ(ui::ButtonText(b)->text, "Play");
    // None of the three pictures takes the pointer; the press has to be caught by the button's own
    // rect, which is as large as the face.
    EXPECT_FALSE(shadow->raycastTarget || rim->raycastTarget || face->raycastTarget);

    // The face shows the press; a tap on the face clicks.
    ui.PointerDown(Centre(b));
    EXPECT_EQ(face->tint, kTheme.pressedTint);
    ui.PointerUp(Centre(b));
    EXPECT_EQ(face->tint, engine::Color::White());
    EXPECT_EQ(clicks, 1);
    // The rim and the shadow under the face are not part of the button.
    ui.Tap(Px({960, 540 - 60 - kTheme.rimDrop * 0.5f}));
    EXPECT_EQ(clicks, 1);
    // Disabled, the face greys out and a tap does nothing.
    b.interactable = false;
    // The disabled tint is applied during a frame, not by the assignment above.
    Frames(1);
    EXPECT_EQ(face->tint, b.disabledColor);
    ui.Tap(Centre(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, ACounterChipHoldsItsIconAndNumberInOnePill) {
    // The names of the icon and the number are passed in, so other code can find them by name;
    // both must end up on the objects returned here.
    ui::Chip chip = ui::CounterChip(root, "CoinPill", kCentre, {0, 0}, {240, 84}, ui::Icon::Coin,
                                    "CoinPillIcon", "CoinText", "4600");
    EXPECT_EQ(chip.number.text, "4600");
    EXPECT_EQ(chip.number.gameObject().name(), "CoinText");
    EXPECT_EQ(chip.icon.gameObject().name(), "CoinPillIcon");
    // Hiding the number's parent hides the whole chip (the magnet timer does so).
    EXPECT_EQ(chip.number.transform().parent(), &chip.plate.transform());
    // The icon sits at the left end, the number after it, both inside the pill's height.
    const engine::UiRect plate = ui::RectOf(chip.plate).canvasRect();
    const engine::UiRect icon = chip.icon.canvasRect();
    const engine::UiRect number = ui::RectOf(chip.number).canvasRect();
    // The pill's round left end has a radius of half its height, 42 of 84 units, and the icon's
    // centre must lie within it.
    EXPECT_LT(icon.center().x, plate.x + plate.h * 0.5f);
    EXPECT_GE(number.x, icon.x + icon.w);
    EXPECT_LE(number.x + number.w, plate.x + plate.w);
    EXPECT_NEAR(icon.center().y, plate.center().y, 0.01f);
    EXPECT_EQ(chip.number.align, engine::TextAlign::Left);
    // The coin: a gold face on a deeper rim, with its star.
    auto* coinFace = Get<engine::Image>(chip.icon.transform(), "Face");
    ASSERT_NE(coinFace, nullptr);
    EXPECT_EQ(coinFace->color, kTheme.gold);
    ASSERT_NE(Get<engine::Text>(chip.icon.transform(), "Glyph"), nullptr);

    // Only the pill is switched off. The icon's own flag stays on, so the check asks for its state
    // within the hierarchy.
    chip.number.transform().parent()->gameObject().SetActive(false);
    EXPECT_FALSE(chip.icon.gameObject().activeInHierarchy());
}

TEST_F(UiKitTest, APanelsCloseButtonClosesItAndItsShadeStopsClicksBehind) {
    int behind = 0;
    // Created before the holder, so it lies under the panel. It spans x from 160 to 360, well
    // clear of the card, which covers 610 to 1310.
    ui::MakeButton(root, "Behind", kCentre, {-700, 0}, {200, 100}, "", kTheme.slate)
        .onClick.AddListener([&] { behind++; });
    engine::GameObject& holder = world.CreateObject("Holder", &root);
    // The holder fills the canvas, so that the shade inside it can reach the button at the far
    // left.
    holder.AddComponent<engine::RectTransform>().Stretch();
    ui::Panel panel = ui::MakePanel(holder.transform(), "Card", {700, 500}, "Settings", "Close");
    EXPECT_EQ(panel.title.text, "Settings");
    ASSERT_NE(panel.close, nullptr);

    // This point is on the button but beside the card, so nothing except the shade can take the
    // tap.
    ui.Tap(Px({960 - 700, 540}));
    EXPECT_EQ(behind, 0) << "the shade takes the tap";
    ui.Tap(Centre(*panel.close));
    // It is the panel's parent that gets hidden, so the shade disappears together with the card.
    EXPECT_FALSE(holder.activeSelf()) << "without an action, the close button hides the panel";
    // The same tap now reaches the button, which proves that the point was right and the shade had
    // blocked it.
    ui.Tap(Px({960 - 700, 540}));
    EXPECT_EQ(behind, 1);

    // With an action, the close button runs it instead.
    engine::GameObject& other = world.CreateObject("Other", &root);
    other.AddComponent<engine::RectTransform>().Stretch();
    int closed = 0;
    ui::Panel second = ui::MakePanel(other.transform(), "Card2", {700, 500}, "Paused", "Close2",
                                     [&] { closed++; });
    ui.Tap(Centre(*second.close));
    EXPECT_EQ(closed, 1);
    // The given action replaces the hiding, so the owner has to hide the panel itself if it wants
    // that.
    EXPECT_TRUE(other.activeSelf());
    // Without a name for it, no close button is made, and the field is null.
    EXPECT_EQ(ui::MakePanel(other.transform(), "Card3", {300, 200}, "No close").close, nullptr);
}

TEST_F(UiKitTest, AToggleRowReflectsAndChangesItsValue) {
    // Keeps each reported value in order, so both a missing and a surplus notification would show.
    std::vector<bool> heard;
    engine::Toggle& music =
        ui::MakeToggleRow(root, "MusicToggle", kCentre, {0, 100}, {640, 92}, "\u266B", "Music",
                          true, [&](bool on) { heard.push_back(on); });
    engine::Transform* box = music.transform().Find("CheckBox");
    ASSERT_NE(box, nullptr);
    engine::GameObject& check = box->Find("Check")->gameObject();
    EXPECT_TRUE(music.isOn());
    EXPECT_TRUE(check.activeSelf()) << "starts showing its value";
    EXPECT_EQ(Get<engine::Text>(music.transform(), "SwitchLabel")->text, "Music");

    // The tap lands at the middle of the whole row, not on the box.
    ui.Tap(Centre(music));  // anywhere on the row
    EXPECT_FALSE(music.isOn());
    EXPECT_FALSE(check.activeSelf());
    music.SetIsOn(true);
    EXPECT_TRUE(check.activeSelf()) << "follows a change from code";
    // The starting value isn't reported. The tap gives false, and SetIsOn from code gives true, so
    // code that sets a toggle also runs its listener.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // An empty callback is accepted for a row nobody listens to.
    engine::Toggle& off =
        ui::MakeToggleRow(root, "Off", kCentre, {0, 250}, {640, 92}, "", "Sound", false, {});
    EXPECT_FALSE(off.transform().Find("CheckBox")->Find("Check")->gameObject().activeSelf())
        << "a row starting off shows the empty box";

    // The switch row is a button whose owner shows the mark.
    ui::SwitchRow sound =
        ui::MakeSwitchRow(root, "SoundFXButton", kCentre, {0, -100}, {640, 92}, "\u266A", "Sound");
    // The row only reports the click; its mark is returned as sound.check for the owner to switch.
    int clicks = 0;
    sound.button.onClick.AddListener([&] { clicks++; });
    ui.Tap(Centre(sound.button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sound.check.name(), "Check");
}

TEST_F(UiKitTest, TheGalleryShowsTheKitOnAPageItsButtonOpensAndItsCrossCloses) {
    game::BuildGalleryScene(world);
    engine::GameObject* page = world.Find("UiKitPage");
    // World::Find skips hidden objects, so null means the page isn't showing yet, and it has to be
    // looked up again after the tap.
    ASSERT_EQ(page, nullptr) << "hidden at first";
    engine::GameObject* open = world.Find("UiKitButton");
    ASSERT_NE(open, nullptr);
    ui.Tap(Centre(*open->GetComponent<engine::Button>()));
    page = world.Find("UiKitPage");
    ASSERT_NE(page, nullptr);
    // The page must be open for this, since its widgets can't be found by name while it is hidden.
    for (const char* widget : {"KitButton", "KitAdButtonAdMark", "KitIconButton", "KitCoins",
                               "KitHearts", "KitMagnet", "KitToggleRow", "KitSwitchRow"})
        EXPECT_NE(world.Find(widget), nullptr) << widget;
    engine::GameObject* close = world.Find("UiKitClose");
    ASSERT_NE(close, nullptr);
    ui.Tap(Centre(*close->GetComponent<engine::Button>()));
    // Closing hides the page and doesn't destroy it, so the pointer from before still serves.
    EXPECT_FALSE(page->activeSelf());
}

// Drawn: the rim shows under the face, the coin is gold, an "Ad" mark is red, the check green.
TEST_F(UiKitTest, TheWidgetsReadInAPicture) {
    // The same size as the canvas, so one canvas unit is one pixel and rects can be used directly
    // as picture positions.
    constexpr int kW = 1920, kH = 1080;
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    ASSERT_TRUE(backend) << error;
    engine::Button& b =
        ui::MakeButton(root, "Go", kCentre, {-400, 200}, {300, 120}, "", kTheme.green);
    engine::Image& mark = ui::AdMark(b);
    ui::Chip chip = ui::CounterChip(root, "CoinPill", kCentre, {300, 200}, {240, 84},
                                    ui::Icon::Coin, "CoinPillIcon", "CoinText", "12");
    ui::MakeToggleRow(root, "Row", kCentre, {0, -200}, {640, 92}, "", "Music", true, {});
    engine::RenderSystem render(world, *backend);
    // Declared after the renderer and so destroyed before it. Detaching in a destructor also
    // covers an ASSERT further down that leaves the test early.
    struct Attached {  // draws the UI over the render system while both live
        engine::UiSystem& ui;
        ~Attached() { ui.DetachFromRenderer(); }
    } attached{ui};
    ui.AttachTo(render);
    render.Render();
    const auto pixels = backend->ReadPixels();
    // The picture's rows start at the top, so y is flipped. The point (560, 740) is in row 1079 -
    // 740 = 339 and starts at byte (339 * 1920 + 560) * 4 = 2605760.
    auto at = [&](glm::vec2 canvas) {  // y up from the bottom-left
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - static_cast<int>(canvas.y)) * kW +
                               static_cast<std::size_t>(canvas.x)) *
                              4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    // Adds up the differences of the three channels and allows less than 30 in total, which
    // absorbs rounding and slight blending but still tells the theme's colours apart.
    auto near = [](std::array<int, 3> c, engine::Color want) {
        const int r = static_cast<int>(want.r * 255), g = static_cast<int>(want.g * 255),
                  bl = static_cast<int>(want.b * 255);
        return std::abs(c[0] - r) + std::abs(c[1] - g) + std::abs(c[2] - bl) < 30;
    };
    // The button's offset (-400, 200) from the canvas centre (960, 540) gives (560, 740).
    const glm::vec2 centre{960 - 400, 540 + 200};
    EXPECT_TRUE(near(at(centre), kTheme.green)) << "the face over its rim";
    const engine::Color rim{kTheme.green.r * kTheme.rimDarken, kTheme.green.g * kTheme.rimDarken,
                            kTheme.green.b * kTheme.rimDarken, 1};
    // 60 units down is the face's lower edge; half the rim's drop more is the middle of the strip
    // that shows below it.
    EXPECT_TRUE(near(at(centre - glm::vec2{0, 60 + kTheme.rimDrop * 0.5f}), rim))
        << "the rim under the face";
    EXPECT_TRUE(near(at(ui::RectOf(mark).canvasRect().center() + glm::vec2{-20, 0}), kTheme.red))
        << "the Ad mark";
    // Sampled 24 units left of the centre, because the coin carries its star in the middle.
    EXPECT_TRUE(near(at(chip.icon.canvasRect().center() + glm::vec2{-24, 0}), kTheme.gold))
        << "the coin";
    // The row was made switched on, so its mark is active and can be found by name.
    engine::GameObject* check = world.Find("Check");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(near(
        at(check->GetComponent<engine::RectTransform>()->canvasRect().center() + glm::vec2{-24, 0}),
        kTheme.green))
        << "the check mark";
    if (const char* shots = std::getenv("FROSTFIRE_UI_SHOTS")) {
        EXPECT_TRUE(backend->SavePng(std::string(shots) + "/ui_kit.png", &error)) << error;
    }
}

}  // namespace
