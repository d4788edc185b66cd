/*
 * Builds a development screen that shows the engine's UI widgets side by side, with a second page
 * for the game's own UI kit. BuildGalleryScene makes the canvas and background, then creates
 * widgets row by row, moves them to the positions in GalleryLayout and puts captions above them.
 * BuildKitPage comes last and adds a hidden page and the button that opens it. The widgets hang
 * below the canvas's transform.
 */
#include "game/dev/GalleryScene.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using engine::Color;
using engine::UiFactory;
using L = GalleryLayout;

// Used as the anchor of the gallery widgets, so layout positions count right and up from the
// screen's bottom-left corner.
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
const Color kInk = Color::Bytes(235, 240, 250);

// A caption centred above a widget of that size at that centre.
void Caption(engine::Transform& root, const std::string& text, glm::vec2 centre, glm::vec2 size) {
    // The box is 120 wider than the widget, so a caption can be longer than a small widget: 210
    // for the 90-wide toggle.
    engine::Text& t = UiFactory::CreateText(root, "Caption " + text, kBottomLeft, {},
                                            {size.x + 120.0f, 40.0f}, text, 28.0f, kInk);
    auto* rt = t.gameObject().GetComponent<engine::RectTransform>();
    // With the pivot in the middle, anchoredPosition is the centre of the caption box. For a
    // widget 90 high it lies 45 plus kLabelGap above the widget's centre.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {centre.x, centre.y + size.y * 0.5f + L::kLabelGap};
}

// The game's UI kit on a page of its own over the gallery, opened by the "UI kit" button in the
// top right corner and closed by the page's cross.
void BuildKitPage(engine::Transform& root) {
    namespace ui = game::ui;
    const ui::Theme& t = ui::kTheme;
    engine::RectTransform& pageRect =
        UiFactory::CreateRect(root, "UiKitPage", ui::kCentre, {}, {0.0f, 0.0f});
    // Replaces the zero size given above: the page takes the size of its parent.
    pageRect.Stretch();
    engine::GameObject& page = pageRect.gameObject();
    ui::Panel panel =
        ui::MakePanel(page.transform(), "UiKitPanel", {1760.0f, 680.0f}, "UI kit", "UiKitClose");
    engine::Transform& card = panel.card.transform();

    // The kit's samples stand in rows at y -210, -380 and -540. Buttons 300 wide at x -610 and
    // -230 start 380 apart, which leaves a gap of 80 between them.
    ui::MakeButton(card, "KitButton", ui::kTop, {-610.0f, -210.0f}, {300.0f, 120.0f}, "Play",
                   t.green);
    ui::AdMark(ui::MakeButton(card, "KitAdButton", ui::kTop, {-230.0f, -210.0f}, {300.0f, 120.0f},
                              "Double", t.gold));
    ui::IconButton(card, "KitIconButton", ui::kTop, {100.0f, -210.0f}, 112.0f, "II", t.slate);
    ui::CounterChip(card, "KitCoins", ui::kTop, {-610.0f, -380.0f}, {240.0f, 84.0f}, ui::Icon::Coin,
                    "KitCoinIcon", "KitCoinText", "1500");
    ui::CounterChip(card, "KitHearts", ui::kTop, {-230.0f, -380.0f}, {240.0f, 84.0f},
                    ui::Icon::Heart, "KitHeartIcon", "KitHeartText", "3");
    ui::CounterChip(card, "KitMagnet", ui::kTop, {150.0f, -380.0f}, {240.0f, 84.0f},
                    ui::Icon::Magnet, "KitMagnetIcon", "KitMagnetText", "01:05");
    // The two rows are 560 wide and start 640 apart, at x -550 and 90, so the gap is again 80.
    ui::MakeToggleRow(card, "KitToggleRow", ui::kTop, {-550.0f, -540.0f}, {560.0f, 92.0f}, "\u266B",
                      "Music", true, {});
    ui::MakeSwitchRow(card, "KitSwitchRow", ui::kTop, {90.0f, -540.0f}, {560.0f, 92.0f}, "\u266A",
                      "Sound");
    // The heroes in the UI, showing off their poses.
    ui::Heroes heroes =
        ui::HeroPair(card, "KitHeroes", ui::kTop, {600.0f, -130.0f}, {480.0f, 500.0f});
    // The player sits on the object that holds both heroes and needs both pointers set to know
    // whom to animate.
    auto& showcase = heroes.rect.gameObject().AddComponent<RandomAnimPlayer>();
    showcase.playerFire = &heroes.boy;
    showcase.playerIce = &heroes.girl;
    // Hidden once everything on it is built; the button below switches it on.
    page.SetActive(false);

    // A child of the root and not of the page, so it stays visible and clickable while the page is
    // inactive.
    engine::Button& open = ui::MakeButton(root, "UiKitButton", ui::kTopRight, {-30.0f, -30.0f},
                                          {200.0f, 84.0f}, "UI kit", t.slate, t.smallSize + 4.0f);
    // Captures a Ref instead of a plain pointer, so a click after the page has been destroyed
    // finds null and does nothing.
    open.onClick.AddListener([p = engine::Ref<engine::GameObject>(&page)] {
        if (engine::GameObject* o = p.get()) o->SetActive(true);
    });
}

}  // namespace

void BuildGalleryScene(engine::World& world) {
    engine::Canvas& canvas = UiFactory::CreateCanvas(world, "Gallery Canvas");
    engine::Transform& root = canvas.transform();
    engine::Image& bg = root.gameObject().AddComponent<engine::Image>();
    bg.color = Color::Bytes(24, 28, 44);
    // The background fills the canvas behind the widgets and must not take pointer hits itself.
    bg.raycastTarget = false;

    // Dereferences without a check, so it may be used just on objects that have a RectTransform.
    auto place = [](engine::Component& c) -> engine::RectTransform& {
        return *c.gameObject().GetComponent<engine::RectTransform>();
    };
    // Widgets are placed by their centre from the bottom-left corner.
    auto centred = [&](engine::Component& c, glm::vec2 centre) {
        // Equal anchors pin the widget to one point, and the middle pivot makes anchoredPosition
        // its centre. This overwrites the empty position passed to the factory calls below, so a
        // new widget needs this call too.
        engine::RectTransform& rt = place(c);
        rt.anchorMin = rt.anchorMax = kBottomLeft;
        rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = centre;
    };

    // Anchored to the middle of the top edge; y grows upward, so -60 moves the title down into the
    // screen.
    UiFactory::CreateText(root, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {1200.0f, 80.0f},
                          "Frostfire widget gallery", 56.0f, kInk)
        .bold = true;

    // --- first row: images, buttons, toggle, slider -----------------------------------------
    auto& image = UiFactory::CreateImage(root, "Image", kBottomLeft, {}, L::kImageSize,
                                         Color::Bytes(230, 70, 50));
    centred(image, L::kImage);
    Caption(root, "Image", L::kImage, L::kImageSize);

    auto& rounded = UiFactory::CreateImage(root, "Rounded Image", kBottomLeft, {}, L::kImageSize,
                                           Color::Bytes(70, 190, 240), 40.0f);
    centred(rounded, L::kRoundedImage);
    Caption(root, "Rounded image", L::kRoundedImage, L::kImageSize);

    auto& button = UiFactory::CreateButton(root, "Button", kBottomLeft, {}, L::kButtonSize, "Play",
                                           Color::Bytes(60, 150, 255));
    centred(button, L::kButton);
    Caption(root, "Button", L::kButton, L::kButtonSize);

    auto& locked = UiFactory::CreateButton(root, "Disabled Button", kBottomLeft, {}, L::kButtonSize,
                                           "Locked", Color::Bytes(60, 150, 255));
    locked.interactable = false;
    // Comes after the flag is cleared, so that the tint is chosen for a button that is already
    // disabled.
    locked.RefreshTint();
    centred(locked, L::kDisabledButton);
    Caption(root, "Disabled button", L::kDisabledButton, L::kButtonSize);

    glm::vec2 toggleSize{90.0f, 90.0f};
    auto& toggle = UiFactory::CreateToggle(root, "Toggle", kBottomLeft, {}, toggleSize, true);
    centred(toggle, L::kToggle);
    Caption(root, "Toggle", L::kToggle, toggleSize);

    // Runs from 0 to 10 in whole steps and starts at 6.
    auto& slider = UiFactory::CreateSlider(root, "Slider", kBottomLeft, {}, L::kSliderSize, 0.0f,
                                           10.0f, 6.0f, true);
    centred(slider, L::kSlider);
    Caption(root, "Slider (0-10, whole numbers)", L::kSlider, L::kSliderSize);

    // --- second row: dropdown, scroll view, page view, canvas group --------------------------
    glm::vec2 dropdownSize{360.0f, 80.0f};
    auto& dropdown = UiFactory::CreateDropdown(root, "Dropdown", kBottomLeft, {}, dropdownSize,
                                               {"Easy", "Normal", "Hard"});
    // Indices start at 0, so 1 selects "Normal"; the change is made without telling listeners.
    dropdown.SetValueWithoutNotify(1);
    centred(dropdown, L::kDropdown);
    Caption(root, "Dropdown", L::kDropdown, dropdownSize);

    // The content is 8 * 64 = 512 high, one 64-unit slot for each of the rows made below. Changing
    // the number of rows means changing this height and the loop together.
    auto& scroll = UiFactory::CreateScrollView(root, "Scroll View", kBottomLeft, {}, L::kPanelSize,
                                               {L::kPanelSize.x, 8 * 64.0f});
    // The content is exactly as wide as the view, so there is nothing to scroll sideways.
    scroll.horizontal = false;
    centred(scroll, L::kScrollView);
    for (int i = 0; i < 8; i++) {
        // Rows step down by 64 from the content's top edge: i = 0 gives y -32 and i = 7 gives
        // -480. At 56 high they leave a gap of 8. The two colours alternate, to make movement easy
        // to see.
        UiFactory::CreateButton(scroll.content->transform(), "Row " + std::to_string(i + 1),
                                {0.5f, 1.0f}, {0.0f, -32.0f - 64.0f * i},
                                {L::kPanelSize.x - 20.0f, 56.0f}, "Level " + std::to_string(i + 1),
                                i % 2 ? Color::Bytes(120, 110, 230) : Color::Bytes(150, 140, 250),
                                10.0f);
    }
    Caption(root, "Scroll view", L::kScrollView, L::kPanelSize);

    // One page is made per colour, so the three colours here must match the count in the loop that
    // labels the pages.
    auto& pages = UiFactory::CreatePageView(
        root, "Page View", kBottomLeft, {}, L::kPanelSize,
        {Color::Bytes(250, 120, 60), Color::Bytes(60, 200, 140), Color::Bytes(200, 80, 200)});
    centred(pages, L::kPageView);
    for (int i = 0; i < 3; i++) {
        // Pages are reached as children of the content, in the order of the colours above; the
        // index must stay below the number of pages.
        engine::Transform* page = pages.content->transform().GetChild(i);
        UiFactory::AddLabel(page->gameObject(), "Page " + std::to_string(i + 1), 48.0f,
                            Color::White());
    }
    // Called after the view has been re-anchored and the labels added, so the pages are arranged
    // for the final setup.
    pages.Layout();
    Caption(root, "Page view (drag)", L::kPageView, L::kPanelSize);

    auto& faded = UiFactory::CreateImage(root, "Faded Panel", kBottomLeft, {}, L::kPanelSize,
                                         Color::Bytes(250, 210, 60), 24.0f);
    centred(faded, L::kFadedPanel);
    // The half transparency is set on a CanvasGroup and not in the image's colour, which keeps its
    // own value.
    faded.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    UiFactory::AddLabel(faded.gameObject(), "alpha 0.5", 40.0f, Color::Black());
    Caption(root, "Canvas group", L::kFadedPanel, L::kPanelSize);

    // --- third row: the on-screen controls --------------------------------------------------
    auto& left = UiFactory::CreateOnScreenButton(root, "Left Pad", kBottomLeft, {}, L::kPadSize,
                                                 "<", "", "Horizontal", -1.0f);
    centred(left, L::kLeftPad);
    auto& right = UiFactory::CreateOnScreenButton(root, "Right Pad", kBottomLeft, {}, L::kPadSize,
                                                  ">", "", "Horizontal", 1.0f);
    centred(right, L::kRightPad);
    // One caption serves both pads: the average of their centres puts it midway, and a single
    // pad's size sets its height above them.
    Caption(root, "Direction pads", (L::kLeftPad + L::kRightPad) * 0.5f, L::kPadSize);

    auto& stick =
        UiFactory::CreateJoystick(root, "Joystick", kBottomLeft, {}, L::kJoystickDiameter);
    centred(stick, L::kJoystick);
    // The joystick is created from one diameter, so the caption is given a square of that side.
    Caption(root, "Joystick", L::kJoystick, {L::kJoystickDiameter, L::kJoystickDiameter});

    // Images drawing sprites of the sprite library.
    auto& box =
        UiFactory::CreateImage(root, "Sprite Box", kBottomLeft, {}, L::kSpriteSize, Color::White());
    // Sprites are chosen by library name after the image is made; the name must match an entry
    // there.
    box.sprite = "Box";
    centred(box, L::kSpriteBox);
    auto& gem =
        UiFactory::CreateImage(root, "Sprite Gem", kBottomLeft, {}, L::kSpriteSize, Color::White());
    gem.sprite = "Gem/Fire";
    centred(gem, L::kSpriteGem);
    // Placed midway between box and gem, like the caption of the direction pads.
    Caption(root, "Sprite images", (L::kSpriteBox + L::kSpriteGem) * 0.5f, L::kSpriteSize);

    glm::vec2 jumpSize{200.0f, 200.0f};
    // Unlike the pads, this names "Jump" both as its second string and as the third, with the
    // value 1.
    auto& jump = UiFactory::CreateOnScreenButton(root, "Jump Button", kBottomLeft, {}, jumpSize,
                                                 "Jump", "Jump", "Jump", 1.0f);
    centred(jump, L::kJumpButton);
    Caption(root, "Jump", L::kJumpButton, jumpSize);

    glm::vec2 swapSize{150.0f, 150.0f};
    auto& swap = UiFactory::CreateOnScreenButton(root, "Swap Button", kBottomLeft, {}, swapSize,
                                                 "Swap", "Swap", "", 0.0f);
    centred(swap, L::kSwapButton);
    Caption(root, "Swap", L::kSwapButton, swapSize);

    // Runs after the gallery widgets are made, so the page that is to lie over them joins the root
    // later than they do.
    BuildKitPage(root);
}

}  // namespace game
