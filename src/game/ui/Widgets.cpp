/*
 * Builds the widgets out of two basic pieces, Box and Label, which wrap the engine's factory and
 * set whether a pointer can hit them. Larger widgets nest the smaller ones: a panel is a popup
 * frame plus a title and an icon button, and a chip is a plate plus a counter. MakeButton names
 * its children after the button, and ButtonFace and ButtonText find them again by those names. No
 * mutable state is kept here: the objects hang in the scene under the given parent, and callers
 * get references or pointers to them.
 */
#include "game/ui/Widgets.h"

#include <algorithm>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Translator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSkeleton.h"
#include "game/audio/ButtonSound.h"
#include "game/home/UIPanel.h"
#include "game/skins/MixSkinManager.h"

namespace game::ui {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiFactory;

namespace {

const Theme& T = kTheme;

// Scales the colour channels only and keeps alpha, so the rim is as opaque as its face. With
// rimDarken at 0.55, a channel of 200 becomes 110.
Color Darker(Color c, float factor) {
    return Color{c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Looks a child up by the owner's current name plus the suffix: for a button "Play", "Face" finds
// "PlayFace". Renaming the button after it is built breaks the link. Gives nullptr when the child
// or its component is missing.
template <class Component>
Component* Child(engine::Component& owner, const std::string& suffix) {
    Transform* t = owner.transform().Find(owner.gameObject().name() + suffix);
    return t ? t->gameObject().GetComponent<Component>() : nullptr;
}

// The plate, glyph, label and check box of a toggle row; the check mark starts shown.
struct RowLook {
    Image& plate;
    GameObject& check;
};

RowLook RowLookOf(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, std::string glyph, std::string label) {
    // The plate blocks pointers because it is the hit area of the whole row; its labels and boxes
    // let them through.
    Image& plate =
        Box(parent, std::move(name), anchor, position, size, T.panelRow, T.buttonRadius, true);
    Transform& row = plate.transform();
    Label(row, "Glyph", kLeft, {36, 0}, {80, 80}, std::move(glyph), 50.0f, T.gold);
    // The width leaves room for the check box. In a row 600 wide the label runs from 132 to 472,
    // and the box from 480 to 544.
    Label(row, "SwitchLabel", kLeft, {132, 0}, {size.x - 260.0f, 80}, std::move(label), T.bodySize,
          T.ink, true, engine::TextAlign::Left);
    Image& box = Box(row, "CheckBox", kRight, {-56, 0}, {64, 64}, T.checkBox, 14.0f);
    Image& check = Box(box.transform(), "Check", kCentre, {0, 0}, {64, 64}, T.green, 14.0f);
    // The mark is a child of the green square, so switching "Check" off hides both and leaves the
    // dark box.
    Label(check.transform(), "Mark", kCentre, {0, 0}, {64, 64}, "\u2713", 48.0f);
    return {plate, check.gameObject()};
}

}  // namespace

std::string Tr(std::string_view key) {
    return engine::Translator::Translate(key);
}

// The component's object must have a RectTransform: the result is dereferenced unchecked.
RectTransform& RectOf(engine::Component& c) {
    return *c.gameObject().GetComponent<RectTransform>();
}

Image& Box(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
           glm::vec2 size, Color color, float radius, bool blocks) {
    Image& image =
        UiFactory::CreateImage(parent, std::move(name), anchor, position, size, color, radius);
    image.raycastTarget = blocks;
    return image;
}

Text& Label(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, std::string text, float fontSize, Color color, bool bold,
            engine::TextAlign align) {
    Text& t = UiFactory::CreateText(parent, std::move(name), anchor, position, size,
                                    std::move(text), fontSize, color);
    t.bold = bold;
    t.align = align;
    // Text must not catch pointers, or a label lying over a button's face could take the click
    // meant for the button.
    t.raycastTarget = false;
    // Every label of the kit stays inside its box in every language: it wraps and shrinks.
    t.fit = true;
    t.minFontScale = T.labelMinScale;
    return t;
}

// Adds the sound component only when the button has none, so calling this again on a kit button is
// harmless.
void ClickSound(Button& button) {
    if (!button.gameObject().GetComponent<game::ButtonSound>())
        button.gameObject().AddComponent<game::ButtonSound>();
}

// The name is copied, not moved, into the factory call because each child's name is built from it
// afterwards. The factory gets an empty label, since the themed text is added here as a child of
// its own.
Button& MakeButton(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string label, Color color, float fontSize) {
    Button& b = UiFactory::CreateButton(parent, name, anchor, position, size, "",
                                        color.WithAlpha(0.0f), T.buttonRadius);
    Transform& t = b.transform();
    // Shadow, rim and face share one size and differ only in height: the rim sits 8 units below
    // the face and the shadow 14, so 6 units of shadow show under the rim.
    Box(t, name + "Shadow", kCentre, {0.0f, -T.shadowDrop}, size, T.buttonShadow, T.buttonRadius);
    Box(t, name + "Rim", kCentre, {0.0f, -T.rimDrop}, size, Darker(color, T.rimDarken),
        T.buttonRadius);
    Image& face = Box(t, name + "Face", kCentre, {}, size, color, T.buttonRadius);
    // The button's own image has zero alpha, so a tint on it would not show. The tint is pointed
    // at the face instead, and refreshed once the target and the pressed colour are both set.
    b.targetGraphic = &face;
    b.pressedColor = T.pressedTint;
    b.RefreshTint();
    // An empty label makes no text child, and ButtonText then returns nullptr. Otherwise, on a
    // button 200 wide, the text box is 184 and the padding leaves 156 for the words.
    if (!label.empty())
        Label(t, name + "Text", kCentre, {0.0f, 2.0f}, size - glm::vec2{16.0f, 8.0f},
              std::move(label), fontSize)
            .padding = T.buttonLabelInset;
    ClickSound(b);
    return b;
}

Image* ButtonFace(Button& button) {
    return Child<Image>(button, "Face");
}

Text* ButtonText(Button& button) {
    return Child<Text>(button, "Text");
}

// The glyph scales with the button: the 84-unit close button of a panel gets a 46.2-unit cross.
Button& IconButton(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                   float size, std::string glyph, Color color) {
    return MakeButton(parent, std::move(name), anchor, position, {size, size}, std::move(glyph),
                      color, size * 0.55f);
}

Image& AdMark(Button& button) {
    const glm::vec2 size = RectOf(button).sizeDelta;
    const std::string text = Tr("Ad");
    // Width grows by 15 units per byte of the translated word, up to 8 bytes: "Ad" gives 70, and
    // the tag is never wider than 160.
    const float width = 40.0f + 15.0f * static_cast<float>(std::min<std::size_t>(text.size(), 8));
    // The offset is from the button's centre, and makes the tag stick out 14 units to the right
    // and 18 above. On a 300 x 100 button with a 70-wide tag, the centre is at (129, 46), so its
    // right edge is at 164 and its top at 68.
    Image& mark = Box(button.transform(), button.gameObject().name() + "AdMark", kCentre,
                      {size.x * 0.5f - width * 0.5f + 14.0f, size.y * 0.5f - 4.0f}, {width, 44.0f},
                      T.red, 20.0f);
    Label(mark.transform(), "AdMarkText", kCentre, {}, {width, 44.0f}, text, T.smallSize - 2.0f);
    return mark;
}

void DrawIcon(Transform& parent, Icon icon, float size) {
    switch (icon) {
        case Icon::Coin:
            // A corner radius of half the size turns the square into a disc. At size 100 the face
            // is 86 across, which leaves a rim 7 wide all round.
            Box(parent, "Rim", kCentre, {0, 0}, {size, size}, T.goldDeep, size * 0.5f);
            Box(parent, "Face", kCentre, {0, 0}, {size * 0.86f, size * 0.86f}, T.gold,
                size * 0.43f);
            Label(parent, "Glyph", kCentre, {0, 0}, {size, size}, "\u2605", size * 0.5f,
                  T.goldDeep);
            return;
        case Icon::Heart:
            Box(parent, "Disc", kCentre, {0, 0}, {size, size}, T.red, size * 0.5f);
            Label(parent, "Glyph", kCentre, {0, -size * 0.03f}, {size, size}, "\u2665",
                  size * 0.72f);
            return;
        case Icon::Magnet: {
            // A horseshoe: a round-bottomed bow, two legs up from its ends, silver tips.
            const float leg = size * 0.26f;
            // The parts overlap so no gap shows at the joints. At size 100 the bow spans -35 to -5
            // in height, the legs -13 to 33 and the tips 28 to 44. The legs' outer edges, at 41
            // either side, are flush with the bow's ends.
            Box(parent, "Bow", kCentre, {0, -size * 0.2f}, {size * 0.82f, size * 0.3f}, T.magnet,
                size * 0.15f);
            for (float side : {-1.0f, 1.0f}) {
                const char* legName = side < 0 ? "LeftLeg" : "RightLeg";
                const char* tipName = side < 0 ? "LeftTip" : "RightTip";
                Box(parent, legName, kCentre, {side * size * 0.28f, size * 0.1f},
                    {leg, size * 0.46f}, T.magnet, size * 0.04f);
                Box(parent, tipName, kCentre, {side * size * 0.28f, size * 0.36f},
                    {leg, size * 0.16f}, T.silver, size * 0.04f);
            }
            return;
        }
    }
}

RectTransform& IconRect(Transform& parent, std::string name, Icon icon, glm::vec2 anchor,
                        glm::vec2 position, float size) {
    RectTransform& r =
        UiFactory::CreateRect(parent, std::move(name), anchor, position, {size, size});
    // The factory pivots a rect at its anchor; moving the pivot to the centre makes `position`
    // place the icon's middle, whichever anchor was given.
    r.pivot = kCentre;
    DrawIcon(r.transform(), icon, size);
    return r;
}

// The number starts 14 units after the icon's right edge: with x 50 and an icon of 80, at 104. It
// is left empty for the caller to fill.
Counter AddCounter(Transform& parent, Icon icon, std::string iconName, std::string textName,
                   float x, float iconSize, float fontSize, float width) {
    RectTransform& r = IconRect(parent, std::move(iconName), icon, kLeft, {x, 0}, iconSize);
    Text& number = Label(parent, std::move(textName), kLeft, {x + iconSize * 0.5f + 14.0f, 0},
                         {width, iconSize}, "", fontSize, T.ink, true, engine::TextAlign::Left);
    return {r, number};
}

Chip CounterChip(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, Icon icon, std::string iconName, std::string textName,
                 std::string text) {
    Image& plate = Box(parent, std::move(name), anchor, position, size, T.chip, size.y * 0.5f);
    const float iconSize = size.y * 0.9f;
    const float x = size.y * 0.4f;
    // Repeats AddCounter's number offset, including its 14-unit gap, and keeps 12 units free at
    // the right end; change both together. A 240 x 70 chip has an icon of 63 centred at 28 and a
    // number box 154.5 wide.
    const float width = size.x - (x + iconSize * 0.5f + 14.0f) - 12.0f;
    Counter c = AddCounter(plate.transform(), icon, std::move(iconName), std::move(textName), x,
                           iconSize, T.bodySize, width);
    c.number.text = std::move(text);
    return {plate, c.icon, c.number};
}

Image& PopupFrame(Transform& parent, std::string name, glm::vec2 size) {
    // Far larger than the 1920 x 1080 canvas, so it also covers screens of other shapes, and it
    // blocks pointers to what lies behind the popup.
    Box(parent, "Shade", kCentre, {0, 0}, {4000, 4000}, T.shade, 0.0f, true);
    const float border = T.panelBorderWidth;
    // The card is the border's width larger than `size` on each side and its radius grows by the
    // same amount, so the border stays even around the corners. Children anchored to the card are
    // measured from this outer edge.
    Image& card = Box(parent, std::move(name), kCentre, {0, 0}, size + glm::vec2{border * 2.0f},
                      T.panelBorder, T.panelRadius + border, true);
    Box(card.transform(), "Face", kCentre, {0, 0}, size, T.panelFill, T.panelRadius);
    return card;
}

Panel MakePanel(Transform& parent, std::string name, glm::vec2 size, std::string title,
                std::string closeName, std::function<void()> onClose) {
    Image& card = PopupFrame(parent, std::move(name), size);
    Text& titleText = Label(card.transform(), "Title", kTop, {0, -70}, {size.x - 200.0f, 90},
                            std::move(title), T.titleSize);
    Panel panel{card, titleText};
    if (!closeName.empty()) {
        Button& close = IconButton(card.transform(), std::move(closeName), kTopRight, {-28, -28},
                                   84.0f, "\u2715", T.red);
        // The default close hides the whole parent, shade included, not just the card. The lambda
        // lives on in the button, so it holds a Ref and checks it rather than keeping a bare
        // pointer.
        if (!onClose)
            onClose = [owner = engine::Ref<GameObject>(&parent.gameObject())] {
                if (GameObject* o = owner.get()) o->SetActive(false);
            };
        close.onClick.AddListener(std::move(onClose));
        panel.close = &close;
    }
    return panel;
}

game::UIPanel& PagePanel(GameObject& object, bool popClips) {
    game::UIPanel& panel = object.AddComponent<game::UIPanel>();
    if (popClips) {
        auto& clips = object.AddComponent<engine::UiClipPlayer>();
        // The clip names must match panel.show and panel.hide below. Without popClips the panel's
        // animation fields keep their defaults.
        clips.AddClip(engine::UiClip::Pop("PanelShow", T.popInSeconds, true));
        clips.AddClip(engine::UiClip::Pop("PanelHide", T.popOutSeconds, false));
        panel.anim = &clips;
        panel.show = "PanelShow";
        panel.hide = "PanelHide";
    }
    return panel;
}

// The mark starts shown and nothing here changes it, so the owner must set it to the real value
// right after building the row as well as on each click.
SwitchRow MakeSwitchRow(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, std::string glyph, std::string label) {
    RowLook look = RowLookOf(parent, std::move(name), anchor, position, size, std::move(glyph),
                             std::move(label));
    Button& button = look.plate.gameObject().AddComponent<Button>();
    // `look` is a local, but it holds references, so this is the address of the plate in the scene
    // and stays good after the return.
    button.targetGraphic = &look.plate;
    button.pressedColor = T.pressedTint;
    ClickSound(button);
    return {button, look.check};
}

engine::Toggle& MakeToggleRow(Transform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, std::string glyph,
                              std::string label, bool isOn, std::function<void(bool)> changed) {
    RowLook look = RowLookOf(parent, std::move(name), anchor, position, size, std::move(glyph),
                             std::move(label));
    engine::Toggle& toggle = look.plate.gameObject().AddComponent<engine::Toggle>();
    toggle.targetGraphic = &look.plate;
    toggle.pressedColor = T.pressedTint;
    // The starting value is set silently and the mark is matched to it by hand, so building the
    // row does not call `changed`.
    toggle.SetIsOnWithoutNotify(isOn);
    look.check.SetActive(isOn);
    toggle.onValueChanged.AddListener([check = engine::Ref<GameObject>(&look.check)](bool on) {
        if (GameObject* c = check.get()) c->SetActive(on);
    });
    // An empty `changed` is allowed: the mark still follows the toggle.
    if (changed) toggle.onValueChanged.AddListener(std::move(changed));
    return toggle;
}

engine::SkeletonAnimation& HeroPreview(Transform& parent, std::string name, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size, bool boy, int skin) {
    RectTransform& rt = UiFactory::CreateRect(parent, std::move(name), anchor, position, size);
    GameObject& o = rt.gameObject();
    auto& anim = o.AddComponent<engine::SkeletonAnimation>();
    anim.unscaledTime = true;
    const std::string who = boy ? "boy" : "girl";
    // Added before the load can fail, so the object has its UiSkeleton either way; HeroPair relies
    // on that.
    o.AddComponent<engine::UiSkeleton>();
    if (!anim.LoadSkeleton("skeletons/" + who)) return anim;
    // The skeleton must be loaded before it is dressed and animated. `who` builds each name: "boy"
    // gives "skeletons/boy" and "boy_idle".
    MixSkinManager::Dress(anim, skin, 0, who);
    anim.SetAnimation(0, who + "_idle", true);
    // A step of zero seconds applies the idle's first pose at once, without moving its time on.
    anim.Advance(0.0f);
    return anim;
}

Heroes HeroPair(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, int skin) {
    RectTransform& rt = UiFactory::CreateRect(parent, name, anchor, position, size);
    // Each hero gets half the width and the full height: in a 600 x 400 rect the boy covers 0 to
    // 300 and the girl 300 to 600.
    const glm::vec2 half{size.x * 0.5f, size.y};
    engine::SkeletonAnimation& boy =
        HeroPreview(rt.transform(), name + "Boy", kBottomLeft, {}, half, true, skin);
    engine::SkeletonAnimation& girl =
        HeroPreview(rt.transform(), name + "Girl", kBottomRight, {}, half, false, skin);
    girl.gameObject().GetComponent<engine::UiSkeleton>()->flipX = true;
    return {rt, boy, girl};
}

}  // namespace game::ui
