#include "game/level/LevelHud.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Translator.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConfig.h"
#include "game/home/Page.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/level/Controlinking.h"
#include "game/level/EfectStar.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LetterSlotController.h"
#include "game/level/LevelOverview.h"
#include "game/level/PoolingManager.h"
#include "game/level/PressHandler.h"
#include "game/level/TextData.h"
#include "game/level/Tutorial01.h"
#include "game/level/changeImage.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiFactory;

// --- look ---------------------------------------------------------------------------------
const Color kInk = Color::Bytes(245, 248, 255);
const Color kInkDim = Color::Bytes(180, 195, 220);
const Color kShade = Color::Bytes(12, 18, 36, 170);
const Color kCard = Color::Bytes(30, 44, 78);
const Color kCardEdge = Color::Bytes(92, 130, 200);
const Color kRow = Color::Bytes(44, 62, 104);
const Color kFire = Color::Bytes(242, 92, 44);
const Color kIce = Color::Bytes(64, 170, 242);
const Color kGreen = Color::Bytes(60, 186, 96);
const Color kGold = Color::Bytes(250, 196, 40);
const Color kGrey = Color::Bytes(108, 118, 140);
const Color kHeart = Color::Bytes(232, 52, 80);
const Color kMagnet = Color::Bytes(214, 52, 60);
const Color kViewFace = Color::Bytes(70, 96, 160);

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

std::string Tr(std::string_view key) {
    return engine::Translator::Translate(key);
}

RectTransform& RectOf(engine::Component& c) {
    return *c.gameObject().GetComponent<RectTransform>();
}

Image& Box(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
           Color color, float radius = 0.0f, bool blocks = false) {
    Image& image =
        UiFactory::CreateImage(parent, std::move(name), anchor, pos, size, color, radius);
    image.raycastTarget = blocks;
    return image;
}

Text& Label(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            std::string text, float fontSize, Color color = kInk, bool bold = false,
            engine::TextAlign align = engine::TextAlign::Center) {
    Text& t = UiFactory::CreateText(parent, std::move(name), anchor, pos, size, std::move(text),
                                    fontSize, color);
    t.bold = bold;
    t.align = align;
    return t;
}

engine::Button& MakeButton(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, const std::string& label, Color color,
                           float fontSize = 0.0f) {
    engine::Button& b = UiFactory::CreateButton(parent, std::move(name), anchor, pos, size, label,
                                                color, std::min(size.x, size.y) * 0.3f);
    if (Text* t = b.gameObject().GetComponentInChildren<Text>()) {
        t->bold = true;
        if (fontSize > 0.0f) t->fontSize = fontSize;
    }
    return b;
}

// A panel of the page navigation, filling the canvas, with pop clips when `animated`.
game::UIPanel& MakePanel(Transform& root, std::string name, bool animated) {
    RectTransform& rt = UiFactory::CreateRect(root, std::move(name), kCentre, {0, 0}, {0, 0});
    rt.Stretch();
    GameObject& o = rt.gameObject();
    game::UIPanel& panel = o.AddComponent<game::UIPanel>();
    if (animated) {
        auto& clips = o.AddComponent<engine::UiClipPlayer>();
        clips.AddClip(engine::UiClip::Pop("PanelShow", 0.2f, true));
        clips.AddClip(engine::UiClip::Pop("PanelHide", 0.15f, false));
        panel.anim = &clips;
        panel.show = "PanelShow";
        panel.hide = "PanelHide";
    }
    return panel;
}

// A darkened, pointer-blocking backdrop and a card in the middle.
Image& Card(Transform& panel, std::string name, glm::vec2 size, const std::string& title) {
    Box(panel, "Shade", kCentre, {0, 0}, {4000, 4000}, kShade, 0.0f, true);
    Image& edge = Box(panel, name, kCentre, {0, 0}, size + glm::vec2{8, 8}, kCardEdge, 44.0f, true);
    Box(edge.transform(), "Face", kCentre, {0, 0}, size, kCard, 40.0f);
    Label(edge.transform(), "Title", kTop, {0, -70}, {size.x - 80, 90}, title, 64.0f, kInk, true);
    return edge;
}

// --- icons --------------------------------------------------------------------------------

void HeartIcon(Transform& parent, float size) {
    Box(parent, "Disc", kCentre, {0, 0}, {size, size}, kHeart, size * 0.5f);
    Label(parent, "Glyph", kCentre, {0, -size * 0.03f}, {size, size}, "\u2665", size * 0.72f, kInk,
          true);
}

void CoinIcon(Transform& parent, float size) {
    Box(parent, "Rim", kCentre, {0, 0}, {size, size}, Color::Bytes(200, 140, 20), size * 0.5f);
    Box(parent, "Face", kCentre, {0, 0}, {size * 0.78f, size * 0.78f}, kGold, size * 0.39f);
    Label(parent, "Glyph", kCentre, {0, 0}, {size, size}, "\u2605", size * 0.5f,
          Color::Bytes(200, 130, 10), true);
}

// A horseshoe magnet: two red legs with silver tips joined by a red bow.
void MagnetIcon(Transform& parent, float size) {
    const float leg = size * 0.26f;
    Box(parent, "Bow", kCentre, {0, -size * 0.12f}, {size * 0.82f, size * 0.44f}, kMagnet,
        size * 0.2f);
    Box(parent, "Hole", kCentre, {0, -size * 0.02f}, {size * 0.3f, size * 0.3f},
        Color::Bytes(30, 44, 78), size * 0.12f);
    Box(parent, "LeftLeg", kCentre, {-size * 0.28f, size * 0.12f}, {leg, size * 0.5f}, kMagnet,
        size * 0.05f);
    Box(parent, "RightLeg", kCentre, {size * 0.28f, size * 0.12f}, {leg, size * 0.5f}, kMagnet,
        size * 0.05f);
    Box(parent, "LeftTip", kCentre, {-size * 0.28f, size * 0.36f}, {leg, size * 0.16f},
        Color::Bytes(220, 226, 236), size * 0.04f);
    Box(parent, "RightTip", kCentre, {size * 0.28f, size * 0.36f}, {leg, size * 0.16f},
        Color::Bytes(220, 226, 236), size * 0.04f);
}

void KeyGem(GameObject& icon, bool fire) {
    Image& image = icon.AddComponent<Image>();
    image.sprite = fire ? "Gem/Fire" : "Gem/Ice";
    image.raycastTarget = false;
}

// --- flying icon and slot templates ---------------------------------------------------------

engine::Prefab IconPrefab(std::string name, std::function<void(GameObject&)> dress) {
    engine::Prefab p;
    p.name = name;
    p.build = [dress = std::move(dress)](GameObject& o) {
        o.AddComponent<RectTransform>().Place(kCentre, {0, 0}, {72, 72});
        dress(o);
    };
    return p;
}

void FillFlyingIconTemplates(game::PoolingManager& pool) {
    if (!pool.objKeyFireFake.valid())
        pool.objKeyFireFake = IconPrefab("KeyFireFake", [](GameObject& o) { KeyGem(o, true); });
    if (!pool.objKeyIceFake.valid())
        pool.objKeyIceFake = IconPrefab("KeyIceFake", [](GameObject& o) { KeyGem(o, false); });
    if (!pool.objHeartFake.valid())
        pool.objHeartFake =
            IconPrefab("HeartFake", [](GameObject& o) { HeartIcon(o.transform(), 72.0f); });
    if (!pool.objMagnetFake.valid())
        pool.objMagnetFake =
            IconPrefab("MagnetFake", [](GameObject& o) { MagnetIcon(o.transform(), 72.0f); });
    if (!pool.objLetterFake.valid())
        pool.objLetterFake = IconPrefab("LetterFake", [](GameObject& o) {
            o.GetComponent<RectTransform>()->sizeDelta = {50, 50};
            Box(o.transform(), "Picture", kCentre, {0, 0}, {50, 50}, kGreen, 12.0f);
            Label(o.transform(), "Letter", kCentre, {0, 0}, {50, 50}, "", 34.0f, kInk, true);
        });
}

engine::Prefab LetterSlotPrefab() {
    engine::Prefab p;
    p.name = "LetterSlot";
    p.build = [](GameObject& o) {
        o.AddComponent<RectTransform>().Place(kCentre, {0, 0}, {50, 50});
        auto& slot = o.AddComponent<game::LetterSlotController>();
        Image& back =
            Box(o.transform(), "Back", kCentre, {0, 0}, {50, 50}, Color::Bytes(70, 82, 112), 12.0f);
        Text& backLetter = Label(o.transform(), "BackLetter", kCentre, {0, 0}, {50, 50}, "", 32.0f,
                                 Color::Bytes(150, 162, 188), true);
        RectTransform& front =
            UiFactory::CreateRect(o.transform(), "Front", kCentre, {0, 0}, {50, 50});
        Image& frontImage = front.gameObject().AddComponent<Image>();
        frontImage.color = kGreen;
        frontImage.cornerRadius = 12.0f;
        frontImage.raycastTarget = false;
        Text& frontLetter = Label(front.transform(), "FrontLetter", kCentre, {0, 0}, {50, 50}, "",
                                  32.0f, kInk, true);
        slot.backImage = &back;
        slot.backLetter = &backLetter;
        slot.frontImage = &frontImage;
        slot.frontLetter = &frontLetter;
        slot.front = &front.gameObject();
        front.gameObject().SetActive(false);
    };
    return p;
}

engine::Prefab SwapStarPrefab() {
    engine::Prefab p;
    p.name = "SwapStar";
    p.build = [](GameObject& o) { o.AddComponent<game::EfectStar>().lifetime = 1.0f; };
    return p;
}

// --- parts of the game page -----------------------------------------------------------------

struct GameParts {
    GameObject* gamePanel = nullptr;
    RectTransform* heartRect = nullptr;
    RectTransform* magnetRect = nullptr;
    RectTransform* keyFireRect = nullptr;
    RectTransform* keyIceRect = nullptr;
    GameObject* keyFire = nullptr;
    GameObject* keyIce = nullptr;
    Text* timeMagnet = nullptr;
    Text* textlv = nullptr;
    RectTransform* wordBar = nullptr;
    engine::Button* pause = nullptr;
    engine::Button* skipAds = nullptr;
    GameObject* controls = nullptr;
    GameObject* swap = nullptr;
    GameObject* jump = nullptr;
    engine::CanvasGroup* jumpGroup = nullptr;
    game::Controlinking* controlinking = nullptr;
    engine::Button* view = nullptr;
    Image* viewFace = nullptr;
    engine::OnScreenJoystick* cameraStick = nullptr;
};

void BuildStats(Transform& panel, GameParts& parts) {
    Image& plate = Box(panel, "StatsPlate", kTopLeft, {24, -24}, {470, 104}, kShade, 52.0f);
    Transform& p = plate.transform();
    RectTransform& heart = UiFactory::CreateRect(p, "HeartIcon", {0.0f, 0.5f}, {62, 0}, {76, 76});
    heart.pivot = kCentre;
    HeartIcon(heart.transform(), 76.0f);
    parts.heartRect = &heart;
    Text& hearts = Label(p, "HeartText", {0.0f, 0.5f}, {112, 0}, {140, 70}, "", 46.0f, kInk, true,
                         engine::TextAlign::Left);
    RectOf(hearts).pivot = {0.0f, 0.5f};
    auto& heartData = hearts.gameObject().AddComponent<game::TextData>();
    heartData.textData = &hearts;
    heartData.dataType = game::TextData::DataType::Heart;

    RectTransform& coin = UiFactory::CreateRect(p, "CoinIcon", {0.0f, 0.5f}, {262, 0}, {72, 72});
    coin.pivot = kCentre;
    CoinIcon(coin.transform(), 72.0f);
    Text& coins = Label(p, "CoinText", {0.0f, 0.5f}, {310, 0}, {150, 70}, "", 46.0f, kInk, true,
                        engine::TextAlign::Left);
    RectOf(coins).pivot = {0.0f, 0.5f};
    auto& coinData = coins.gameObject().AddComponent<game::TextData>();
    coinData.textData = &coins;
    coinData.dataType = game::TextData::DataType::Gold;

    // The magnet timer, under the plate; hidden while no magnet runs.
    Image& timer = Box(panel, "MagnetTimer", kTopLeft, {24, -144}, {250, 84}, kShade, 42.0f);
    RectTransform& magnet =
        UiFactory::CreateRect(timer.transform(), "MagnetIcon", {0.0f, 0.5f}, {52, 0}, {64, 64});
    magnet.pivot = kCentre;
    MagnetIcon(magnet.transform(), 64.0f);
    parts.magnetRect = &magnet;
    Text& time = Label(timer.transform(), "MagnetTime", {0.0f, 0.5f}, {96, 0}, {140, 64}, "00:00",
                       42.0f, kInk, true, engine::TextAlign::Left);
    RectOf(time).pivot = {0.0f, 0.5f};
    parts.timeMagnet = &time;
}

void BuildTopRight(Transform& panel, GameParts& parts) {
    engine::Button& pause = MakeButton(panel, "PauseButton", kTopRight, {-28, -28}, {112, 112},
                                       "II", Color::Bytes(70, 96, 160), 50.0f);
    parts.pause = &pause;

    engine::Button& skip = MakeButton(panel, "SkipAdsButton", kTopRight, {-164, -36}, {230, 96},
                                      Tr("Skip"), kGreen, 40.0f);
    // An "Ad" badge on the skip button's corner.
    Image& badge = Box(skip.transform(), "AdBadge", kTopRight, {14, 14}, {64, 40}, kGold, 14.0f);
    Label(badge.transform(), "AdMark", kCentre, {0, 0}, {64, 40}, Tr("Ad"), 24.0f,
          Color::Bytes(60, 40, 0), true);
    parts.skipAds = &skip;

    // The two keys: a dim slot each, the lit gem shown once the key is found. The gem's rect is
    // the key icon (keyFireRect / keyIceRect): the object the level run shows on FindKey.
    Image& keys = Box(panel, "KeyPlate", kTopRight, {-420, -36}, {200, 96}, kShade, 48.0f);
    auto slot = [&](const char* name, const char* gem, float x, bool fire) {
        RectTransform& r =
            UiFactory::CreateRect(keys.transform(), name, {0.0f, 0.5f}, {x, 0}, {72, 72});
        r.pivot = kCentre;
        Box(r.transform(), "Socket", kCentre, {0, 0}, {64, 64}, Color::Bytes(255, 255, 255, 40),
            32.0f);
        RectTransform& g = UiFactory::CreateRect(r.transform(), gem, kCentre, {0, 0}, {68, 68});
        KeyGem(g.gameObject(), fire);
        return std::pair{&g, &g.gameObject()};
    };
    auto [fireSlot, fireGem] = slot("KeyFireSlot", "KeyFire", 54, true);
    auto [iceSlot, iceGem] = slot("KeyIceSlot", "KeyIce", 146, false);
    parts.keyFireRect = fireSlot;
    parts.keyIceRect = iceSlot;
    parts.keyFire = fireGem;
    parts.keyIce = iceGem;
    fireGem->SetActive(false);
    iceGem->SetActive(false);
}

// The overview's view button (an eye, under the pause button) and its camera joystick (in
// the place of the move pads, hidden until the overview starts). The joystick feeds no input
// axis: only the camera reads it, so neither the characters nor the tutorial see it.
void BuildOverviewControls(Transform& controls, GameParts& parts) {
    engine::Button& view =
        MakeButton(controls, "ViewButton", kTopRight, {-28, -164}, {112, 112}, "", kViewFace);
    Transform& v = view.transform();
    Box(v, "EyeWhite", kCentre, {0, 14}, {76, 44}, kInk, 22.0f);
    Box(v, "EyeIris", kCentre, {0, 14}, {34, 34}, kIce, 17.0f);
    Box(v, "EyePupil", kCentre, {0, 14}, {14, 14}, Color::Bytes(12, 18, 36), 7.0f);
    Label(v, "ViewLabel", kCentre, {0, -32}, {108, 36}, Tr("View"), 28.0f, kInk, true);
    parts.view = &view;
    parts.viewFace = view.gameObject().GetComponent<Image>();

    engine::OnScreenJoystick& stick =
        UiFactory::CreateJoystick(controls, "CameraJoystick", kBottomLeft, {60, 40}, 260.0f);
    stick.axisName.clear();
    stick.verticalAxisName.clear();
    stick.gameObject().SetActive(false);
    parts.cameraStick = &stick;
}

void BuildControls(Transform& panel, GameParts& parts) {
    RectTransform& group = UiFactory::CreateRect(panel, "ControlUI", kCentre, {0, 0}, {0, 0});
    group.Stretch();
    parts.controls = &group.gameObject();
    auto& link = group.gameObject().AddComponent<game::Controlinking>();
    parts.controlinking = &link;

    RectTransform& move =
        UiFactory::CreateRect(group.transform(), "MoveButtons", kBottomLeft, {40, 40}, {420, 200});
    link.moveButtons = &move.gameObject();
    auto pad = [&](const char* name, const char* glyph, float x, float value) {
        engine::OnScreenButton& b =
            UiFactory::CreateOnScreenButton(move.transform(), name, kBottomLeft, {x, 0}, {190, 190},
                                            glyph, "", "Horizontal", value);
        if (auto* img = b.gameObject().GetComponent<Image>())
            img->color = Color::Bytes(255, 255, 255, 90);
        if (Text* t = b.gameObject().GetComponentInChildren<Text>()) {
            t->fontSize = 88.0f;
            t->color = kInk;
        }
        link.directionPads.emplace_back(&b);
    };
    pad("LeftButton", "\u25C0", 0, -1.0f);
    pad("RightButton", "\u25B6", 230, 1.0f);

    engine::OnScreenButton& jump =
        UiFactory::CreateOnScreenButton(group.transform(), "JumpButton", kBottomRight, {-40, 40},
                                        {200, 200}, "\u25B2", "Jump", "Jump", 1.0f);
    if (auto* img = jump.gameObject().GetComponent<Image>())
        img->color = Color::Bytes(255, 255, 255, 90);
    if (Text* t = jump.gameObject().GetComponentInChildren<Text>()) {
        t->fontSize = 92.0f;
        t->color = kInk;
    }
    link.jumpButton = &jump;
    parts.jump = &jump.gameObject();
    // Hides the jump button during the overview without touching its active flag (the first
    // level's tutorial shows and hides it).
    parts.jumpGroup = &jump.gameObject().AddComponent<engine::CanvasGroup>();

    // The swap button: pressing it (down, not release) swaps; its picture shows who plays.
    Image& swap = Box(group.transform(), "SwapButton", kBottomRight, {-270, 50}, {170, 170}, kFire,
                      85.0f, true);
    auto& press = swap.gameObject().AddComponent<game::PressHandler>();
    press.targetGraphic = &swap;
    press.OnPress.AddListener([] {
        if (engine::Time::timeScale() <= 0.0f) return;
        if (game::GameManager* run = game::GameManager::LiveInstance()) run->Swap();
    });
    Label(swap.transform(), "Glyph", kCentre, {0, 16}, {170, 100}, "\u21C4", 84.0f, kInk, true);
    Label(swap.transform(), "SwapLabel", kCentre, {0, -44}, {170, 50}, Tr("Swap"), 30.0f, kInk,
          true);
    parts.swap = &swap.gameObject();

    // Looks copied onto the swap button: ice blue while the ice character plays, fire red for
    // the fire character; a small icon of the character playing.
    Image& iceLook = Box(swap.transform(), "IceLook", kCentre, {0, 0}, {0, 0}, kIce);
    Image& fireLook = Box(swap.transform(), "FireLook", kCentre, {0, 0}, {0, 0}, kFire);
    iceLook.SetEnabled(false);
    fireLook.SetEnabled(false);
    // The badge of the character playing: its gem on a dark disc.
    Image& fireIcon = Box(swap.transform(), "IconFire", kTopRight, {6, 6}, {58, 58}, kCard, 29.0f);
    KeyGem(
        UiFactory::CreateRect(fireIcon.transform(), "Gem", kCentre, {0, 0}, {44, 44}).gameObject(),
        true);
    Image& iceIcon = Box(swap.transform(), "IconWater", kTopRight, {6, 6}, {58, 58}, kCard, 29.0f);
    KeyGem(
        UiFactory::CreateRect(iceIcon.transform(), "Gem", kCentre, {0, 0}, {44, 44}).gameObject(),
        false);
    auto& look = swap.gameObject().AddComponent<game::changeImage>();
    look.myImage = &swap;
    look.ima1 = &iceLook;
    look.ima2 = &fireLook;
    look.iconFire = &fireIcon.gameObject();
    look.iconWater = &iceIcon.gameObject();
    look.EffectStar = SwapStarPrefab();

    BuildOverviewControls(group.transform(), parts);
}

void BuildWordBar(Transform& panel, GameParts& parts) {
    Image& bar =
        Box(panel, "WordBar", kTop, {0, -40}, {350, 50}, Color::Bytes(12, 18, 36, 170), 14.0f);
    RectOf(bar).pivot = kCentre;
    RectOf(bar).anchoredPosition = {0, -70};
    parts.wordBar = &RectOf(bar);
}

void BuildLevelBanner(Transform& panel, GameParts& parts, int level) {
    // The text and its plate move together: both are on the banner's object.
    RectTransform& banner =
        UiFactory::CreateRect(panel, "LevelText", kCentre, {0, 300}, {520, 130});
    Image& plate = banner.gameObject().AddComponent<Image>();
    plate.color = Color::Bytes(12, 18, 36, 150);
    plate.cornerRadius = 60.0f;
    plate.raycastTarget = false;
    Text& t = banner.gameObject().AddComponent<Text>();
    t.text = engine::Translator::Format("Level {0}", {std::to_string(level)});
    t.fontSize = 78.0f;
    t.bold = true;
    t.color = kInk;
    parts.textlv = &t;
}

// --- tutorial -------------------------------------------------------------------------------

void BuildTutorial(Transform& panel, GameParts& parts) {
    static const char* const kHints[] = {
        "Move with the arrows",   "Take your key",  "Tap Swap to play the other one",
        "Jump with the up arrow", "Take both keys", "Go to your doors",
    };
    RectTransform& holder =
        UiFactory::CreateRect(panel, "TutorialHints", kCentre, {0, 120}, {900, 110});
    auto& tutorial = holder.gameObject().AddComponent<game::Tutorial01>();
    int i = 0;
    for (const char* hint : kHints) {
        Image& plate = Box(holder.transform(), "Hint" + std::to_string(i), kCentre, {0, 0},
                           {900, 110}, Color::Bytes(250, 196, 40, 235), 55.0f);
        Label(plate.transform(), "HintText", kCentre, {0, 0}, {860, 100}, Tr(hint), 50.0f,
              Color::Bytes(50, 34, 0), true);
        plate.gameObject().SetActive(i == 0);
        tutorial.step.emplace_back(&plate.gameObject());
        i++;
    }
    tutorial.buttonSwap = parts.swap;
    tutorial.buttonW = parts.jump;
    tutorial.hideObjs.emplace_back(&parts.skipAds->gameObject());
}

// --- pause and revive pages -----------------------------------------------------------------

struct SwitchParts {
    engine::Button* button = nullptr;
    GameObject* check = nullptr;
};

SwitchParts Switch(Transform& card, const char* name, const std::string& label, const char* glyph,
                   float y) {
    engine::Button& row = MakeButton(card, name, kTop, {0, y}, {640, 92}, "", kRow);
    Label(row.transform(), "Glyph", {0.0f, 0.5f}, {36, 0}, {80, 80}, glyph, 50.0f, kGold, true);
    Text& text = Label(row.transform(), "SwitchLabel", {0.0f, 0.5f}, {132, 0}, {380, 80}, label,
                       40.0f, kInk, true, engine::TextAlign::Left);
    RectOf(text).pivot = {0.0f, 0.5f};
    Image& box = Box(row.transform(), "CheckBox", {1.0f, 0.5f}, {-56, 0}, {64, 64},
                     Color::Bytes(18, 26, 48), 14.0f);
    Image& check = Box(box.transform(), "Check", kCentre, {0, 0}, {64, 64}, kGreen, 14.0f);
    Label(check.transform(), "Mark", kCentre, {0, 0}, {64, 64}, "\u2713", 48.0f, kInk, true);
    return {&row, &check.gameObject()};
}

}  // namespace

const std::vector<std::string_view>& LevelHudTextKeys() {
    static const std::vector<std::string_view> keys = {
        "Level {0}",
        "Skip",
        "Ad",
        "Swap",
        "Paused",
        "Music",
        "Sound",
        "Vibration",
        "Resume",
        "Home",
        "Replay",
        "Skip level",
        "Revive?",
        "Watch a video to come back at your checkpoint",
        "Revive",
        "No, thanks",
        "Skip Level",
        "You are out of Golds. Visit the Store for more",
        "Move with the arrows",
        "Take your key",
        "Tap Swap to play the other one",
        "Jump with the up arrow",
        "Take both keys",
        "Go to your doors",
        "View",
    };
    return keys;
}

engine::GameObject& BuildLevelHud(engine::World& world, const LevelHudOptions& options) {
    engine::Canvas& canvas = UiFactory::CreateCanvas(world, "LevelHud", 10);
    Transform& root = canvas.transform();
    GameObject& rootObject = root.gameObject();

    // --- game page ---
    game::UIPanel& gamePanel = MakePanel(root, "GamePanel", false);
    Transform& gp = gamePanel.transform();
    GameParts parts;
    parts.gamePanel = &gamePanel.gameObject();
    BuildLevelBanner(gp, parts, options.level);
    BuildWordBar(gp, parts);
    BuildStats(gp, parts);
    BuildTopRight(gp, parts);
    BuildControls(gp, parts);
    if (options.firstLevelTutorial) BuildTutorial(gp, parts);

    // --- pause page ---
    game::UIPanel& pausePanel = MakePanel(root, "PausePanel", true);
    Image& pauseCard = Card(pausePanel.transform(), "PauseCard", {760, 880}, Tr("Paused"));
    Transform& pc = pauseCard.transform();
    SwitchParts music = Switch(pc, "MusicButton", Tr("Music"), "\u266B", -170);
    SwitchParts sound = Switch(pc, "SoundFXButton", Tr("Sound"), "\u266A", -280);
    SwitchParts vibrate = Switch(pc, "VibrateButton", Tr("Vibration"), "\u2248", -390);
    engine::Button& skipCoins = MakeButton(pc, "SkipCoinButton", kTop, {0, -520}, {640, 104}, "",
                                           Color::Bytes(176, 110, 20));
    Text& skipLabel = Label(skipCoins.transform(), "SkipLabel", {0.0f, 0.5f}, {40, 0}, {360, 90},
                            Tr("Skip level"), 42.0f, kInk, true, engine::TextAlign::Left);
    RectOf(skipLabel).pivot = {0.0f, 0.5f};
    Text& price = Label(skipCoins.transform(), "Price", {1.0f, 0.5f}, {-96, 0}, {150, 90},
                        std::to_string(game::GameConfig::SkipPrice), 44.0f, kInk, true,
                        engine::TextAlign::Right);
    RectOf(price).pivot = {1.0f, 0.5f};
    RectTransform& priceCoin =
        UiFactory::CreateRect(skipCoins.transform(), "PriceCoin", {1.0f, 0.5f}, {-56, 0}, {56, 56});
    priceCoin.pivot = kCentre;
    CoinIcon(priceCoin.transform(), 56.0f);
    engine::Button& home = MakeButton(pc, "HomeButton", kBottom, {-220, 60}, {190, 120}, Tr("Home"),
                                      Color::Bytes(90, 104, 140), 36.0f);
    engine::Button& replay = MakeButton(pc, "ReplayButton", kBottom, {0, 60}, {190, 120},
                                        Tr("Replay"), Color::Bytes(60, 120, 220), 36.0f);
    engine::Button& resume =
        MakeButton(pc, "ResumeButton", kBottom, {220, 60}, {190, 120}, Tr("Resume"), kGreen, 36.0f);

    // --- revive page ---
    game::UIPanel& revivePanel = MakePanel(root, "RevivePanel", true);
    Image& reviveCard = Card(revivePanel.transform(), "ReviveCard", {860, 720}, Tr("Revive?"));
    Transform& rc = reviveCard.transform();
    RectTransform& reviveHeart =
        UiFactory::CreateRect(rc, "ReviveHeart", kTop, {0, -225}, {130, 130});
    reviveHeart.pivot = kCentre;
    HeartIcon(reviveHeart.transform(), 130.0f);
    Text& reviveText = Label(rc, "ReviveText", kTop, {0, -345}, {800, 60},
                             Tr("Watch a video to come back at your checkpoint"), 30.0f, kInkDim);
    RectOf(reviveText).pivot = kCentre;
    engine::Button& reviveAds = MakeButton(rc, "ReviveAdsButton", kBottom, {0, 190}, {520, 112},
                                           Tr("Revive"), kGreen, 46.0f);
    Image& reviveBadge =
        Box(reviveAds.transform(), "AdBadge", kTopRight, {14, 14}, {64, 40}, kGold, 14.0f);
    Label(reviveBadge.transform(), "AdMark", kCentre, {0, 0}, {64, 40}, Tr("Ad"), 24.0f,
          Color::Bytes(60, 40, 0), true);
    engine::Button& noRevive = MakeButton(rc, "NoReviveButton", kBottom, {-140, 56}, {240, 92},
                                          Tr("No, thanks"), kGrey, 32.0f);
    engine::Button& replayRevive =
        MakeButton(rc, "ReplayReviveButton", kBottom, {140, 56}, {240, 92}, Tr("Replay"),
                   Color::Bytes(60, 120, 220), 32.0f);

    // --- toast ---
    RectTransform& toastRect = UiFactory::CreateRect(root, "Toast", kBottom, {0, 300}, {1100, 100});
    Image& toastPlate = toastRect.gameObject().AddComponent<Image>();
    toastPlate.color = Color::Bytes(12, 18, 36, 225);
    toastPlate.cornerRadius = 50.0f;
    toastPlate.raycastTarget = false;
    Text& toastText = Label(toastRect.transform(), "ToastText", kCentre, {0, 0}, {1060, 90}, "",
                            38.0f, kInk, true);
    auto& toastClips = toastRect.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip toastClip;
    toastClip.name = "Toast";
    toastClip.length = 2.2f;
    toastClip.alpha = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}};
    toastClip.scale = {{0.0f, {0.85f, 0.85f}}, {0.2f, {1.0f, 1.0f}}};
    toastClips.AddClip(toastClip);
    toastRect.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    toastRect.gameObject().SetActive(false);
    GameObject& toastObject = world.CreateObject("ToastMgr", &root);
    auto& toast = toastObject.AddComponent<game::ToastMgr>();
    toast.toastPanel = &toastRect.gameObject();
    toast.text = &toastText;

    // --- page navigation ---
    auto& ui = rootObject.AddComponent<game::UIManager>();
    game::Page gamePage;
    gamePage.name = "GamePage";
    gamePage.default_page = true;
    gamePage.panels = {&gamePanel};
    game::Page pausePage;
    pausePage.name = "PausePage";
    pausePage.panels = {&pausePanel};
    pausePage.ignoring_panels = {&gamePanel};
    game::Page revivePage;
    revivePage.name = "RevivePage";
    revivePage.panels = {&revivePanel};
    revivePage.ignoring_panels = {&gamePanel};
    ui.pages = {gamePage, pausePage, revivePage};

    // --- the controller ---
    auto& hud = rootObject.AddComponent<game::GamePlayCanvasController>();
    hud.pauseButton = parts.pause;
    hud.resumeButton = &resume;
    hud.skipButton = parts.skipAds;
    hud.homeButton = &home;
    hud.replayButton = &replay;
    hud.replayRevivePopupButton = &replayRevive;
    hud.skipLevelCoinButton = &skipCoins;
    hud.reviveAdsButton = &reviveAds;
    hud.noReviveButton = &noRevive;
    hud.musicButton = music.button;
    hud.soundFXButton = sound.button;
    hud.vibrateButton = vibrate.button;
    hud.musicCheck = music.check;
    hud.soundFXCheck = sound.check;
    hud.vibrateCheck = vibrate.check;
    hud.textlv = parts.textlv;
    hud.gamePanel = parts.gamePanel;
    hud.controlUIGameplayObject = parts.controls;
    hud.revivePanelObject = &reviveCard.gameObject();
    hud.keyFireRect = parts.keyFireRect;
    hud.keyIceRect = parts.keyIceRect;
    hud.heartRect = parts.heartRect;
    hud.magnetRect = parts.magnetRect;
    hud.timeMagnet = parts.timeMagnet;
    hud.controlinkings = parts.controlinking;
    hud.wordParentRect = parts.wordBar;
    hud.letterSlotTemplate = LetterSlotPrefab();

    // The overview's button and joystick; the level scene hands it the level's camera.
    auto& overview = rootObject.AddComponent<LevelOverview>();
    overview.viewButton = parts.view;
    overview.viewButtonFace = parts.viewFace;
    overview.faceNormal = kViewFace;
    overview.faceOn = kGold;
    overview.joystick = parts.cameraStick;
    overview.controls = parts.controlinking;
    overview.jumpGroup = parts.jumpGroup;
    parts.view->onClick.AddListener([o = engine::Ref<LevelOverview>(&overview)] {
        if (LevelOverview* live = o.get()) live->Toggle();
    });

    // The level's own objects that point at the HUD.
    if (game::PoolingManager* pool = game::PoolingManager::LiveInstance())
        FillFlyingIconTemplates(*pool);
    if (game::GameManager* run = game::GameManager::LiveInstance()) {
        if (!run->keyFire) run->keyFire = parts.keyFire;
        if (!run->keyIce) run->keyIce = parts.keyIce;
    }
    return rootObject;
}

void AddFlyingIconTemplates(game::PoolingManager& pool) {
    FillFlyingIconTemplates(pool);
}

}  // namespace game
