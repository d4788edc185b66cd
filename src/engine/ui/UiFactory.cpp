/*
 * Assembles widgets from objects, rects, images and texts, then adds the behaviour component and
 * wires it to those parts. Most widgets start in CreateImage, which goes through CreateRect, so
 * the widget's component sits on the same object as its background image. Parts are created and
 * settings assigned before the calls that apply a value, layout or tint, because those calls work
 * on what has been wired so far. Sizes of inner parts are fractions of the size passed in and are
 * computed once, here.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

namespace engine {

// Takes the World directly because there is no parent to reach it through. The object is created
// without a parent, and its rect is stretched rather than placed at an anchor.
Canvas& UiFactory::CreateCanvas(World& world, std::string name, int sortingOrder) {
    GameObject& o = world.CreateObject(std::move(name));
    o.AddComponent<RectTransform>().Stretch();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

// The new object goes into the parent's own world. Place returns the rect it was called on, which
// callers use to reach the object and add more components.
RectTransform& UiFactory::CreateRect(Transform& parent, std::string name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size) {
    GameObject& o = parent.gameObject().world().CreateObject(std::move(name), &parent);
    return o.AddComponent<RectTransform>().Place(anchor, position, size);
}

// Returns the image rather than the object; widget builders get back to the object with
// gameObject() to add their component beside it.
Image& UiFactory::CreateImage(Transform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, Color color, float radius) {
    RectTransform& rt = CreateRect(parent, std::move(name), anchor, position, size);
    Image& img = rt.gameObject().AddComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    return img;
}

Text& UiFactory::CreateText(Transform& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                            Color color) {
    RectTransform& rt = CreateRect(parent, std::move(name), anchor, position, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

// The text gets a child object of its own, stretched over the given one, so it has a rect separate
// from the widget's and the widget's object keeps its own graphic.
Text& UiFactory::AddLabel(GameObject& object, std::string text, float fontSize, Color color) {
    GameObject& o = object.world().CreateObject("Label", &object.transform());
    o.AddComponent<RectTransform>().Stretch();
    Text& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Button& UiFactory::CreateButton(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, std::string label, Color color,
                                float radius) {
    Image& img = CreateImage(parent, std::move(name), anchor, position, size, color, radius);
    Button& b = img.gameObject().AddComponent<Button>();
    b.targetGraphic = &img;
    // An empty label creates no child at all, so code that looks for a "Label" object must allow
    // for its absence. The font size follows the height: a button 100 units high gets size 40.
    if (!label.empty()) AddLabel(img.gameObject(), std::move(label), size.y * 0.4f, Color::White());
    // Comes after targetGraphic is set, since the tint is applied to that graphic.
    b.RefreshTint();
    return b;
}

Toggle& UiFactory::CreateToggle(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, bool isOn) {
    Image& box = CreateImage(parent, std::move(name), anchor, position, size, Color::White(), 8.0f);
    // Centred in the box at 60% of its size: a 50 x 50 box gets a 30 x 30 mark.
    Image& check = CreateImage(box.transform(), "Checkmark", {0.5f, 0.5f}, {0.0f, 0.0f},
                               size * 0.6f, Color::Bytes(40, 170, 90), 6.0f);
    // Keeps the mark out of raycasts, so a pointer over it hits the box, which carries the Toggle.
    check.raycastTarget = false;
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    t.targetGraphic = &box;
    t.graphic = &check;
    // The initial state is set without notifying, as nobody has asked for a change yet.
    t.SetIsOnWithoutNotify(isOn);
    // Sets the mark's visibility directly, so it matches isOn even when the call above finds
    // nothing to change.
    check.SetEnabled(isOn);
    return t;
}

Slider& UiFactory::CreateSlider(Transform& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, float minValue, float maxValue,
                                float value, bool wholeNumbers) {
    Image& track = CreateImage(parent, std::move(name), anchor, position, size,
                               Color::Bytes(200, 205, 215), size.y * 0.5f);
    GameObject& fillObj = track.world().CreateObject("Fill", &track.transform());
    // The fill's rect is not placed here; it is handed to the Slider as fillRect, which is why the
    // reference is kept.
    RectTransform& fillRt = fillObj.AddComponent<RectTransform>();
    Image& fill = fillObj.AddComponent<Image>();
    fill.color = Color::Bytes(255, 150, 40);
    fill.cornerRadius = size.y * 0.5f;
    fill.raycastTarget = false;
    GameObject& handleObj = track.world().CreateObject("Handle", &track.transform());
    RectTransform& handleRt = handleObj.AddComponent<RectTransform>();
    // Proportional to the track's height: a track 20 high gives a sizeDelta of 28 by 8.
    handleRt.sizeDelta = {size.y * 1.4f, size.y * 0.4f};
    Image& handle = handleObj.AddComponent<Image>();
    handle.color = Color::White();
    handle.cornerRadius = size.y * 0.7f;
    // With the fill and the handle both out of raycasts, pointers reach the track, where the
    // Slider lives.
    handle.raycastTarget = false;
    Slider& s = track.gameObject().AddComponent<Slider>();
    // The handle, not the track, is the graphic that shows the slider's state.
    s.targetGraphic = &handle;
    s.fillRect = &fillRt;
    s.handleRect = &handleRt;
    // The range and wholeNumbers go in before the value, so the value is applied under this
    // slider's settings and not the component's defaults.
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.wholeNumbers = wholeNumbers;
    s.SetValueWithoutNotify(value);
    // Written again after the value is set, so the handle ends up with this size whatever the
    // placement did to its rect.
    handleRt.sizeDelta = {size.y * 1.4f, size.y * 0.4f};
    return s;
}

Dropdown& UiFactory::CreateDropdown(Transform& parent, std::string name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size,
                                    std::vector<std::string> options) {
    Image& img =
        CreateImage(parent, std::move(name), anchor, position, size, Color::White(), 10.0f);
    GameObject& captionObj = img.world().CreateObject("Caption", &img.transform());
    // The margin of 16 keeps the caption off the edges of the box.
    captionObj.AddComponent<RectTransform>().Stretch(16.0f);
    Text& caption = captionObj.AddComponent<Text>();
    caption.fontSize = size.y * 0.4f;
    caption.align = TextAlign::Left;
    Text& arrow = CreateText(img.transform(), "Arrow", {1.0f, 0.5f}, {-size.y * 0.5f, 0.0f},
                             {size.y, size.y}, "v", size.y * 0.4f, Color::Bytes(80, 80, 90));
    arrow.raycastTarget = false;
    // Place had put the pivot on the right edge, like the anchor. With a centred pivot, the offset
    // of half the height puts the arrow's middle there: in a box 60 high it is centred 30 units
    // from the right edge and covers the last 60.
    arrow.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    Dropdown& d = img.gameObject().AddComponent<Dropdown>();
    d.targetGraphic = &img;
    d.captionText = &caption;
    // The options must be in place before value 0 is selected and shown, because the caption text
    // comes from them.
    d.options = std::move(options);
    // Rows of the opened list take the height of the closed box, and their text the caption's
    // size.
    d.itemHeight = size.y;
    d.fontSize = size.y * 0.4f;
    d.SetValueWithoutNotify(0);
    d.RefreshShownValue();
    return d;
}

ScrollView& UiFactory::CreateScrollView(Transform& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size, glm::vec2 contentSize) {
    Image& bg =
        CreateImage(parent, std::move(name), anchor, position, size, Color::Bytes(230, 235, 245));
    // Anchor and pivot are both the top-left corner, so content larger than the viewport extends
    // to the right and downwards from there.
    RectTransform& content =
        CreateRect(bg.transform(), "Content", {0.0f, 1.0f}, {0.0f, 0.0f}, contentSize);
    ScrollView& sv = bg.gameObject().AddComponent<ScrollView>();
    sv.content = &content;
    return sv;
}

PageView& UiFactory::CreatePageView(Transform& parent, std::string name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size,
                                    const std::vector<Color>& pageColors) {
    Image& bg =
        CreateImage(parent, std::move(name), anchor, position, size, Color::Bytes(30, 30, 40));
    GameObject& contentObj = bg.world().CreateObject("Content", &bg.transform());
    RectTransform& content = contentObj.AddComponent<RectTransform>();
    // One page per colour, in the order of the vector; an empty vector gives a view without pages.
    for (size_t i = 0; i < pageColors.size(); i++) {
        GameObject& page =
            bg.world().CreateObject("Page " + std::to_string(i), &contentObj.transform());
        // Added without a position or size, which are left to Layout below.
        page.AddComponent<RectTransform>();
        Image& img = page.AddComponent<Image>();
        img.color = pageColors[i];
    }
    PageView& pv = bg.gameObject().AddComponent<PageView>();
    pv.content = &content;
    // Must follow both the creation of the pages and the assignment of content, as it arranges the
    // children found there.
    pv.Layout();
    return pv;
}

OnScreenButton& UiFactory::CreateOnScreenButton(Transform& parent, std::string name,
                                                glm::vec2 anchor, glm::vec2 position,
                                                glm::vec2 size, std::string label,
                                                std::string buttonName, std::string axisName,
                                                float axisValue) {
    // Half the shorter side as radius makes a square button a circle and a longer one a pill: 200
    // x 100 gets radius 50. The fill is translucent, so the scene shows through.
    Image& img = CreateImage(parent, std::move(name), anchor, position, size,
                             Color::Bytes(255, 255, 255, 150), std::min(size.x, size.y) * 0.5f);
    OnScreenButton& b = img.gameObject().AddComponent<OnScreenButton>();
    b.targetGraphic = &img;
    b.buttonName = std::move(buttonName);
    b.axisName = std::move(axisName);
    b.axisValue = axisValue;
    // Also based on the shorter side, so a wide button does not get oversized text: 200 x 100
    // gives font size 25.
    if (!label.empty())
        AddLabel(img.gameObject(), std::move(label), std::min(size.x, size.y) * 0.25f,
                 Color::Bytes(30, 30, 50));
    b.RefreshTint();
    return b;
}

OnScreenJoystick& UiFactory::CreateJoystick(Transform& parent, std::string name, glm::vec2 anchor,
                                            glm::vec2 position, float diameter) {
    Image& base = CreateImage(parent, std::move(name), anchor, position, {diameter, diameter},
                              Color::Bytes(255, 255, 255, 110), diameter * 0.5f);
    // The radius is half the knob's width, which makes it round: a diameter of 200 gives a knob 84
    // wide with radius 42.
    Image& knob = CreateImage(base.transform(), "Knob", {0.5f, 0.5f}, {0.0f, 0.0f},
                              {diameter * 0.42f, diameter * 0.42f},
                              Color::Bytes(255, 255, 255, 230), diameter * 0.21f);
    // Touches on the knob go to the base, which holds the joystick component.
    knob.raycastTarget = false;
    OnScreenJoystick& j = base.gameObject().AddComponent<OnScreenJoystick>();
    j.targetGraphic = &base;
    j.knob = knob.gameObject().GetComponent<RectTransform>();
    // Scales with the base: 70 units for a diameter of 200.
    j.movementRange = diameter * 0.35f;
    j.RefreshTint();
    return j;
}

}  // namespace engine
