/*
 * Builds the in-level canvas in code: the game page, the pause and revive popups, the ad offer,
 * the toast and the win card. The builders of the game page record what they made in a GameParts,
 * from which BuildLevelHud wires the controller, the overview and the tutorial, so the parts have
 * to exist before the wiring starts. Page navigation and the back key come after the pages whose
 * panels and buttons they refer to. At the end the live PoolingManager and GameManager, if there
 * are any, receive the icon templates and key gems they still lack.
 */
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
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsMessagePanelView.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/Page.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/level/Controlinking.h"
#include "game/level/EfectStar.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LetterSlotController.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelOverview.h"
#include "game/level/LevelTutorials.h"
#include "game/level/PoolingManager.h"
#include "game/level/PressHandler.h"
#include "game/level/RunCoins.h"
#include "game/level/TextData.h"
#include "game/level/Tutorial01.h"
#include "game/level/WinCard.h"
#include "game/level/changeImage.h"
#include "game/progression/LevelProgressNotes.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiFactory;

using ui::Box;
using ui::DrawIcon;
using ui::Icon;
using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kTheme;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::Label;
using ui::MakeButton;
using ui::RectOf;
using ui::Tr;

// --- icons --------------------------------------------------------------------------------

void KeyGem(GameObject& icon, bool fire) {
    Image& image = icon.AddComponent<Image>();
    image.sprite = fire ? "Gem/Fire" : "Gem/Ice";
    // Gems also sit on the swap button's badges, where a gem that took raycasts could catch a
    // press meant for the button.
    image.raycastTarget = false;
}

// --- flying icon and slot templates ---------------------------------------------------------

engine::Prefab IconPrefab(std::string name, std::function<void(GameObject&)> dress) {
    engine::Prefab p;
    p.name = name;
    // The callback is moved into the build closure, so it outlives this call and can dress an
    // object made from the prefab much later.
    p.build = [dress = std::move(dress)](GameObject& o) {
        // The rect goes on before dress runs, because the callbacks draw into it and the letter's
        // fetches it without a null check.
        o.AddComponent<RectTransform>().Place(kCentre, {0, 0}, {72, 72});
        dress(o);
    };
    return p;
}

// Fills just the templates that aren't valid yet. One that was set beforehand is kept, and a
// second call on the same pool replaces nothing that the first has filled.
void FillFlyingIconTemplates(game::PoolingManager& pool) {
    if (!pool.objKeyFireFake.valid())
        pool.objKeyFireFake = IconPrefab("KeyFireFake", [](GameObject& o) { KeyGem(o, true); });
    if (!pool.objKeyIceFake.valid())
        pool.objKeyIceFake = IconPrefab("KeyIceFake", [](GameObject& o) { KeyGem(o, false); });
    if (!pool.objHeartFake.valid())
        pool.objHeartFake = IconPrefab(
            "HeartFake", [](GameObject& o) { DrawIcon(o.transform(), Icon::Heart, 72.0f); });
    if (!pool.objMagnetFake.valid())
        pool.objMagnetFake = IconPrefab(
            "MagnetFake", [](GameObject& o) { DrawIcon(o.transform(), Icon::Magnet, 72.0f); });
    if (!pool.objLetterFake.valid())
        pool.objLetterFake = IconPrefab("LetterFake", [](GameObject& o) {
            // Shrinks the common 72 unit rect to 50, the size of a slot in the word bar. The label
            // below starts empty, since one template serves whichever letter is flying.
            o.GetComponent<RectTransform>()->sizeDelta = {50, 50};
            Box(o.transform(), "Picture", kCentre, {0, 0}, {50, 50}, kTheme.green, 12.0f);
            Label(o.transform(), "Letter", kCentre, {0, 0}, {50, 50}, "", 34.0f);
        });
}

// Makes the template of one word slot. The build function wires the references that
// LetterSlotController works through, so SetData can be called on a slot as soon as it is built.
engine::Prefab LetterSlotPrefab() {
    engine::Prefab p;
    p.name = "LetterSlot";
    p.build = [](GameObject& o) {
        o.AddComponent<RectTransform>().Place(kCentre, {0, 0}, {50, 50});
        auto& slot = o.AddComponent<game::LetterSlotController>();
        Image& back =
            Box(o.transform(), "Back", kCentre, {0, 0}, {50, 50}, kTheme.letterBack, 12.0f);
        Text& backLetter = Label(o.transform(), "BackLetter", kCentre, {0, 0}, {50, 50}, "", 32.0f,
                                 kTheme.letterInk);
        // The green picture and the green letter both hang from Front, so SetCollected can show or
        // hide the two with one active flag.
        RectTransform& front =
            UiFactory::CreateRect(o.transform(), "Front", kCentre, {0, 0}, {50, 50});
        Image& frontImage = front.gameObject().AddComponent<Image>();
        frontImage.color = kTheme.green;
        frontImage.cornerRadius = 12.0f;
        frontImage.raycastTarget = false;
        Text& frontLetter =
            Label(front.transform(), "FrontLetter", kCentre, {0, 0}, {50, 50}, "", 32.0f);
        slot.backImage = &back;
        slot.backLetter = &backLetter;
        slot.frontImage = &frontImage;
        slot.frontLetter = &frontLetter;
        slot.front = &front.gameObject();
        // The slot reads as uncollected from the start, because collected() looks at this flag.
        front.gameObject().SetActive(false);
    };
    return p;
}

// The build adds nothing but an EfectStar and its lifetime of 1; no rect or image is set up here.
engine::Prefab SwapStarPrefab() {
    engine::Prefab p;
    p.name = "SwapStar";
    p.build = [](GameObject& o) { o.AddComponent<game::EfectStar>().lifetime = 1.0f; };
    return p;
}

// --- parts of the game page -----------------------------------------------------------------

struct GameParts {
    // The fields are plain pointers that own nothing: the objects belong to the world, and this
    // struct lives just as long as the BuildLevelHud call. A field stays null until its builder
    // has run, so whoever reads one depends on the order of the builder calls.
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
    Image& plate = Box(panel, "StatsPlate", kTopLeft, {24, -24}, {470, 104}, kTheme.chip, 52.0f);
    ui::Counter hearts =
        ui::AddCounter(plate.transform(), Icon::Heart, "HeartIcon", "HeartText", 62, 76, 46, 140);
    // The rect kept is the icon's, not the whole counter's. The controller receives it as
    // heartRect, and AddHeartGainEffect puts its watcher on the same object, so the beating heart
    // appears over the icon and takes its size.
    parts.heartRect = &hearts.icon;
    auto& heartData = hearts.number.gameObject().AddComponent<game::TextData>();
    heartData.textData = &hearts.number;
    heartData.dataType = game::TextData::DataType::Heart;
    ui::Counter coins =
        ui::AddCounter(plate.transform(), Icon::Coin, "CoinIcon", "CoinText", 262, 72, 46, 150);
    auto& coinData = coins.number.gameObject().AddComponent<game::TextData>();
    coinData.textData = &coins.number;
    coinData.dataType = game::TextData::DataType::Gold;
    // This run's coins beside the balance, counting up as they come in.
    ui::Chip run = ui::CounterChip(panel, "RunCoins", kTopLeft, {510, -34}, {210, 84}, Icon::Coin,
                                   "RunCoinIcon", "RunCoinText", "+0");
    run.number.color = kTheme.gold;
    auto& runCoins = run.plate.gameObject().AddComponent<game::RunCoins>();
    runCoins.number = &run.number;
    runCoins.chip = &run.plate.gameObject();

    // The magnet timer, under the plate; hidden while no magnet runs.
    ui::Chip timer = ui::CounterChip(panel, "MagnetTimer", kTopLeft, {24, -144}, {250, 84},
                                     Icon::Magnet, "MagnetIcon", "MagnetTime", "00:00");
    // Again the icon and the number are kept, not the chip: the controller takes them as
    // magnetRect and timeMagnet.
    parts.magnetRect = &timer.icon;
    parts.timeMagnet = &timer.number;
}

void BuildTopRight(Transform& panel, GameParts& parts) {
    engine::Button& pause =
        ui::IconButton(panel, "PauseButton", kTopRight, {-28, -28}, 112, "II", kTheme.slate);
    parts.pause = &pause;

    engine::Button& skip = MakeButton(panel, "SkipAdsButton", kTopRight, {-164, -36}, {230, 96},
                                      Tr("Skip"), kTheme.green, 40.0f);
    ui::AdMark(skip);
    parts.skipAds = &skip;

    // The two keys: a dim slot each, the lit gem shown once the key is found. The gem's rect is
    // the key icon (keyFireRect / keyIceRect): the object the level run shows on FindKey.
    Image& keys = Box(panel, "KeyPlate", kTopRight, {-420, -36}, {200, 96}, kTheme.chip, 48.0f);
    // Builds one key slot and returns its gem twice, as a rect and as an object. The socket
    // belongs to the slot and not to the gem, so it stays in view while the gem is off.
    auto slot = [&](const char* name, const char* gem, float x, bool fire) {
        RectTransform& r =
            UiFactory::CreateRect(keys.transform(), name, {0.0f, 0.5f}, {x, 0}, {72, 72});
        // With a centre pivot, x is the slot's middle: 54 and 146 are each 54 units from an end of
        // the 200 wide plate, so the pair sits evenly.
        r.pivot = kCentre;
        Box(r.transform(), "Socket", kCentre, {0, 0}, {64, 64}, kTheme.socket, 32.0f);
        RectTransform& g = UiFactory::CreateRect(r.transform(), gem, kCentre, {0, 0}, {68, 68});
        KeyGem(g.gameObject(), fire);
        return std::pair{&g, &g.gameObject()};
    };
    // Mind the names: fireSlot and iceSlot hold the rects of the gems, not of the slots around
    // them.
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
        MakeButton(controls, "ViewButton", kTopRight, {-28, -164}, {112, 112}, "", kTheme.slate);
    Transform& v = view.transform();
    // The three parts of the eye share the centre (0, 14), so moving it means changing all three;
    // the offset leaves room for the label below.
    Box(v, "EyeWhite", kCentre, {0, 14}, {76, 44}, kTheme.ink, 22.0f);
    Box(v, "EyeIris", kCentre, {0, 14}, {34, 34}, kTheme.ice, 17.0f);
    Box(v, "EyePupil", kCentre, {0, 14}, {14, 14}, kTheme.pupil, 7.0f);
    Label(v, "ViewLabel", kCentre, {0, -32}, {108, 36}, Tr("View"), kTheme.smallSize);
    parts.view = &view;
    // The face is kept apart from the button so that the overview can recolour it between
    // faceNormal and faceOn.
    parts.viewFace = ui::ButtonFace(view);

    engine::OnScreenJoystick& stick =
        UiFactory::CreateJoystick(controls, "CameraJoystick", kBottomLeft, {60, 40}, 260.0f);
    // If the stick kept a name such as Horizontal, which the move pads use, steering the camera
    // would also drive whatever reads that axis.
    stick.axisName.clear();
    stick.verticalAxisName.clear();
    stick.gameObject().SetActive(false);
    parts.cameraStick = &stick;
}

void BuildControls(Transform& panel, GameParts& parts) {
    RectTransform& group = UiFactory::CreateRect(panel, "ControlUI", kCentre, {0, 0}, {0, 0});
    // The group is made without a size and then stretched over the panel, so the corner anchors of
    // the pads and buttons inside it mean the corners of the page.
    group.Stretch();
    parts.controls = &group.gameObject();
    auto& link = group.gameObject().AddComponent<game::Controlinking>();
    parts.controlinking = &link;

    RectTransform& move =
        UiFactory::CreateRect(group.transform(), "MoveButtons", kBottomLeft, {40, 40}, {420, 200});
    link.moveButtons = &move.gameObject();
    // Makes one direction pad. Both pads write the same Horizontal axis and differ in the value:
    // -1 for left, 1 for right. The factory makes the image and the text, so they are looked up on
    // the finished button and restyled if found.
    auto pad = [&](const char* name, const char* glyph, float x, float value) {
        engine::OnScreenButton& b =
            UiFactory::CreateOnScreenButton(move.transform(), name, kBottomLeft, {x, 0}, {190, 190},
                                            glyph, "", "Horizontal", value);
        if (auto* img = b.gameObject().GetComponent<Image>()) img->color = kTheme.pad;
        if (Text* t = b.gameObject().GetComponentInChildren<Text>()) {
            t->fontSize = 88.0f;
            t->color = kTheme.ink;
        }
        link.directionPads.emplace_back(&b);
    };
    pad("LeftButton", "\u25C0", 0, -1.0f);
    // The pads are 190 wide and 230 apart, which leaves 40 units between them; 190 + 40 + 190
    // gives the holder's width of 420.
    pad("RightButton", "\u25B6", 230, 1.0f);

    engine::OnScreenButton& jump =
        UiFactory::CreateOnScreenButton(group.transform(), "JumpButton", kBottomRight, {-40, 40},
                                        {200, 200}, "\u25B2", "Jump", "Jump", 1.0f);
    if (auto* img = jump.gameObject().GetComponent<Image>()) img->color = kTheme.pad;
    if (Text* t = jump.gameObject().GetComponentInChildren<Text>()) {
        t->fontSize = 92.0f;
        t->color = kTheme.ink;
    }
    link.jumpButton = &jump;
    parts.jump = &jump.gameObject();
    // Hides the jump button during the overview without touching its active flag (the first
    // level's tutorial shows and hides it).
    parts.jumpGroup = &jump.gameObject().AddComponent<engine::CanvasGroup>();

    // The swap button: pressing it (down, not release) swaps; its picture shows who plays.
    Image& swap = Box(group.transform(), "SwapButton", kBottomRight, {-270, 50}, {170, 170},
                      kTheme.fire, 85.0f, true);
    auto& press = swap.gameObject().AddComponent<game::PressHandler>();
    press.targetGraphic = &swap;
    // The listener captures nothing and asks for the live run at the moment of the press, so it
    // can't hold on to a run that has ended.
    press.OnPress.AddListener([] {
        // While the game's time is stopped a press is ignored, so the characters can't be swapped
        // behind an open pause page.
        if (engine::Time::timeScale() <= 0.0f) return;
        if (game::GameManager* run = game::GameManager::LiveInstance()) run->Swap();
    });
    Label(swap.transform(), "Glyph", kCentre, {0, 16}, {170, 100}, "\u21C4", 84.0f);
    Label(swap.transform(), "SwapLabel", kCentre, {0, -44}, {170, 50}, Tr("Swap"), 30.0f);
    parts.swap = &swap.gameObject();

    // Looks copied onto the swap button: ice blue while the ice character plays, fire red for
    // the fire character; a small icon of the character playing.
    Image& iceLook = Box(swap.transform(), "IceLook", kCentre, {0, 0}, {0, 0}, kTheme.ice);
    Image& fireLook = Box(swap.transform(), "FireLook", kCentre, {0, 0}, {0, 0}, kTheme.fire);
    // The two looks carry a colour for changeImage to copy and aren't meant to be drawn, hence no
    // size and a disabled image.
    iceLook.SetEnabled(false);
    fireLook.SetEnabled(false);
    // The badge of the character playing: its gem on a dark disc.
    Image& fireIcon =
        Box(swap.transform(), "IconFire", kTopRight, {6, 6}, {58, 58}, kTheme.panelFill, 29.0f);
    KeyGem(
        UiFactory::CreateRect(fireIcon.transform(), "Gem", kCentre, {0, 0}, {44, 44}).gameObject(),
        true);
    // The ice badge takes the very spot of the fire badge, since one of them at a time is to be
    // seen; changeImage receives both objects below.
    Image& iceIcon =
        Box(swap.transform(), "IconWater", kTopRight, {6, 6}, {58, 58}, kTheme.panelFill, 29.0f);
    KeyGem(
        UiFactory::CreateRect(iceIcon.transform(), "Gem", kCentre, {0, 0}, {44, 44}).gameObject(),
        false);
    auto& look = swap.gameObject().AddComponent<game::changeImage>();
    look.myImage = &swap;
    // The two pairs run in opposite order: ima1 is the ice look and ima2 the fire look, while the
    // icons are told apart by name. Take care when adding or reordering looks.
    look.ima1 = &iceLook;
    look.ima2 = &fireLook;
    look.iconFire = &fireIcon.gameObject();
    look.iconWater = &iceIcon.gameObject();
    look.EffectStar = SwapStarPrefab();

    // Built inside the control group, so switching ControlUI off also takes away the view button
    // and the camera joystick.
    BuildOverviewControls(group.transform(), parts);
}

void BuildWordBar(Transform& panel, GameParts& parts) {
    Image& bar = Box(panel, "WordBar", kTop, {0, -40}, {350, 50}, kTheme.chip, 14.0f);
    RectOf(bar).pivot = kCentre;
    // Replaces the -40 given above now that the pivot is the centre. The 50 high bar then spans
    // from 70 - 25 = 45 to 95 units below the page's top.
    RectOf(bar).anchoredPosition = {0, -70};
    // The bar is still empty. It goes to the controller as wordParentRect, together with the
    // template for the slots.
    parts.wordBar = &RectOf(bar);
}

void BuildLevelBanner(Transform& panel, GameParts& parts, int level) {
    // The text and its plate move together: both are on the banner's object.
    RectTransform& banner =
        UiFactory::CreateRect(panel, "LevelText", kCentre, {0, 300}, {520, 130});
    Image& plate = banner.gameObject().AddComponent<Image>();
    plate.color = kTheme.chip;
    plate.cornerRadius = 60.0f;
    plate.raycastTarget = false;
    banner.gameObject().AddComponent<engine::CanvasGroup>();  // faded as it slides away
    Text& t = banner.gameObject().AddComponent<Text>();
    // The pattern is looked up with its {0} still in it, so a translation can put the number where
    // its language wants it; level 7 gives "Level 7" in English.
    t.text = engine::Translator::Format("Level {0}", {std::to_string(level)});
    t.fontSize = 78.0f;
    t.bold = true;
    t.color = kTheme.ink;
    parts.textlv = &t;
}

// --- tutorial -------------------------------------------------------------------------------

void BuildTutorial(Transform& panel, GameParts& parts) {
    // The order here is the order of the tutorial's steps: the first text becomes step[0], the
    // last step[5]. The texts are translation keys too, so a changed or added one also has to be
    // changed in LevelHudTextKeys.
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
                           {900, 110}, kTheme.gold.WithAlpha(0.92f), 55.0f);
        // Clear of the plate's round ends: 40 units at each.
        Label(plate.transform(), "HintText", kCentre, {0, 0}, {820, 100}, Tr(hint), 50.0f,
              kTheme.inkOnGold);
        // The six plates lie on top of each other, so just the first starts active; Tutorial01
        // gets them in order through its step list.
        plate.gameObject().SetActive(i == 0);
        tutorial.step.emplace_back(&plate.gameObject());
        i++;
    }
    tutorial.buttonSwap = parts.swap;
    tutorial.buttonW = parts.jump;
    // skipAds is dereferenced without a check, and swap and jump above would be passed on as null,
    // so BuildTopRight and BuildControls have to run before this function.
    tutorial.hideObjs.emplace_back(&parts.skipAds->gameObject());
}

// --- pause and revive pages -----------------------------------------------------------------

// A page-navigation panel filling the canvas.
game::UIPanel& PagePanel(Transform& root, std::string name, bool popClips) {
    // Callers choose popClips by the kind of page: true for the pause and revive popups, false for
    // the game page, which is there from the start.
    RectTransform& rt = UiFactory::CreateRect(root, std::move(name), kCentre, {0, 0}, {0, 0});
    rt.Stretch();
    return ui::PagePanel(rt.gameObject(), popClips);
}

}  // namespace

// Lists the English texts of the HUD that serve as translation keys. The list is kept by hand: a
// new Tr text in this file doesn't appear here by itself. It also holds texts that no function
// here shows directly, such as "Level Complete!".
const std::vector<std::string_view>& LevelHudTextKeys() {
    // Built once, on the first call. The views point at string literals, which last as long as the
    // program, so a caller may keep the returned reference.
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
        "Tap the eye to see the whole level",
        "Find a pet for each of them",
        "The fire boy fell",
        "The ice girl fell",
        "Level Complete!",
        "Next: Level {0}",
        "Back home",
    };
    return keys;
}

// Returns the canvas's object, which also carries the page navigation, the controller, the back
// key and the overview, so the wiring lives and dies with that one object. A PoolingManager or
// GameManager has to be live when this runs to receive its icons; one created later gets nothing
// from here.
engine::GameObject& BuildLevelHud(engine::World& world, const LevelHudOptions& options) {
    engine::Canvas& canvas = UiFactory::CreateCanvas(world, "LevelHud", 10);
    // Navigation is switched on and off by GamePlayCanvasController with its popup pages.
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->focusRingColor = kTheme.gold;
    Transform& root = canvas.transform();
    GameObject& rootObject = root.gameObject();

    // --- game page ---
    game::UIPanel& gamePanel = PagePanel(root, "GamePanel", false);
    Transform& gp = gamePanel.transform();
    GameParts parts;
    parts.gamePanel = &gamePanel.gameObject();
    BuildLevelBanner(gp, parts, options.level);
    // Where the level stands in its block of ten, under the banner for the first seconds (at
    // the bottom, between the move pads, when the first level's hints take the middle).
    BuildLevelProgressNotes(gp, LevelProgressTable(),
                            {0.0f, options.firstLevelTutorial ? -430.0f : 175.0f});
    BuildWordBar(gp, parts);
    BuildStats(gp, parts);
    BuildTopRight(gp, parts);
    BuildControls(gp, parts);
    if (options.firstLevelTutorial) BuildTutorial(gp, parts);
    // These calls dereference parts.view and, two lines down, parts.heartRect, so they have to
    // stay below BuildControls and BuildStats.
    AddViewButtonHint(gp, *parts.view, options.level);
    AddPetHint(gp);
    AddHeartGainEffect(*parts.heartRect);

    // --- pause page ---
    game::UIPanel& pausePanel = PagePanel(root, "PausePanel", true);
    ui::Panel pause = ui::MakePanel(pausePanel.transform(), "PauseCard", {760, 880}, Tr("Paused"));
    Transform& pc = pause.card.transform();
    AddThemePicture(pc);
    // The helper takes the label in English and translates it itself, so callers pass the key and
    // not a text that went through Tr.
    auto row = [&](const char* name, const char* glyph, const char* label, float y) {
        return ui::MakeSwitchRow(pc, name, kTop, {0, y}, {640, 92}, glyph, Tr(label));
    };
    // The rows are 92 high and 110 apart, which leaves 18 units between them. A fourth at -500
    // would run into the skip button, placed at -520.
    ui::SwitchRow music = row("MusicButton", "\u266B", "Music", -170);
    ui::SwitchRow sound = row("SoundFXButton", "\u266A", "Sound", -280);
    ui::SwitchRow vibrate = row("VibrateButton", "\u2248", "Vibration", -390);
    // The button gets no label of its own. Its text, price and coin are separate children, so the
    // text can keep to the left and the price to the right, however long the translation is.
    engine::Button& skipCoins =
        MakeButton(pc, "SkipCoinButton", kTop, {0, -520}, {640, 104}, "", kTheme.amber);
    Label(skipCoins.transform(), "SkipLabel", ui::kLeft, {40, 0}, {360, 90}, Tr("Skip level"),
          42.0f, kTheme.ink, true, engine::TextAlign::Left);
    // The price is taken from GameConfig, so the label follows a change of that value without an
    // edit here.
    Label(skipCoins.transform(), "Price", ui::kRight, {-96, 0}, {150, 90},
          std::to_string(game::GameConfig::SkipPrice), 44.0f, kTheme.ink, true,
          engine::TextAlign::Right);
    ui::IconRect(skipCoins.transform(), "PriceCoin", Icon::Coin, ui::kRight, {-56, 0}, 56);
    // The three buttons are 190 wide and 220 apart, which leaves 30 units between them. Together
    // they take 630 of the card's 760, or 65 free at each side.
    engine::Button& home =
        MakeButton(pc, "HomeButton", kBottom, {-220, 60}, {190, 120}, Tr("Home"), kTheme.steel, 36);
    engine::Button& replay =
        MakeButton(pc, "ReplayButton", kBottom, {0, 60}, {190, 120}, Tr("Replay"), kTheme.blue, 36);
    engine::Button& resume = MakeButton(pc, "ResumeButton", kBottom, {220, 60}, {190, 120},
                                        Tr("Resume"), kTheme.green, 36);

    // --- revive page ---
    game::UIPanel& revivePanel = PagePanel(root, "RevivePanel", true);
    ui::Panel revive =
        ui::MakePanel(revivePanel.transform(), "ReviveCard", {860, 720}, Tr("Revive?"));
    Transform& rc = revive.card.transform();
    AddReviveNotice(rc);
    ui::IconRect(rc, "ReviveHeart", Icon::Heart, kTop, {0, -225}, 130);
    Text& reviveText =
        Label(rc, "ReviveText", kTop, {0, -345}, {800, 60},
              Tr("Watch a video to come back at your checkpoint"), 30.0f, kTheme.inkDim, false);
    // With a centre pivot the 60 high text spans 315 to 375 units under the card's top. The line
    // naming the fallen character starts at 140 + 245 = 385, so the two stay 10 apart; a taller
    // text here would touch it.
    RectOf(reviveText).pivot = kCentre;
    engine::Button& reviveAds = MakeButton(rc, "ReviveAdsButton", kBottom, {0, 190}, {520, 112},
                                           Tr("Revive"), kTheme.green, 46);
    ui::AdMark(reviveAds);
    engine::Button& noRevive = MakeButton(rc, "NoReviveButton", kBottom, {-140, 56}, {240, 92},
                                          Tr("No, thanks"), kTheme.grey, 32);
    engine::Button& replayRevive = MakeButton(rc, "ReplayReviveButton", kBottom, {140, 56},
                                              {240, 92}, Tr("Replay"), kTheme.blue, 32);

    // --- the ad offer of paid pickups, and room for the banner on every page ---
    BuildAdsMessagePanel(root);
    // The pages are listed by hand: a further page panel has to be added here, or it gets no room
    // for the banner.
    for (GameObject* page :
         {&gamePanel.gameObject(), &pausePanel.gameObject(), &revivePanel.gameObject()})
        KeepClearOfBanner(*page);

    // --- toast ---
    RectTransform& toastRect = UiFactory::CreateRect(root, "Toast", kBottom, {0, 300}, {1100, 100});
    Image& toastPlate = toastRect.gameObject().AddComponent<Image>();
    toastPlate.color = kTheme.toast;
    toastPlate.cornerRadius = 50.0f;
    toastPlate.raycastTarget = false;
    Text& toastText =
        Label(toastRect.transform(), "ToastText", kCentre, {0, 0}, {1060, 90}, "", 38.0f);
    auto& toastClips = toastRect.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip toastClip;
    toastClip.name = "Toast";
    toastClip.length = 2.2f;
    // Fades in over 0.2 seconds, holds until 1.8 and is gone at 2.2, the clip's length. Change the
    // length and the last key together, or the toast is cut off or lingers unseen. The growth from
    // 0.85 to full size ends with the fade-in.
    toastClip.alpha = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}};
    toastClip.scale = {{0.0f, {0.85f, 0.85f}}, {0.2f, {1.0f, 1.0f}}};
    toastClips.AddClip(toastClip);
    // Lets taps pass through the toast, so a message doesn't block the buttons under it.
    toastRect.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    toastRect.gameObject().SetActive(false);
    // The manager gets an object of its own because the panel starts inactive: a component on the
    // panel would be switched off together with it.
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
    // The pages are copied into the manager, so a change to gamePage, pausePage or revivePage
    // below this line wouldn't reach it. Their names are still read further down, for the back
    // key.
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
    hud.musicButton = &music.button;
    hud.soundFXButton = &sound.button;
    hud.vibrateButton = &vibrate.button;
    hud.musicCheck = &music.check;
    hud.soundFXCheck = &sound.check;
    hud.vibrateCheck = &vibrate.check;
    hud.textlv = parts.textlv;
    hud.gamePanel = parts.gamePanel;
    hud.controlUIGameplayObject = parts.controls;
    // This is the card inside the revive page, not the page's panel; ReviveNotiMgr sits on the
    // same object.
    hud.revivePanelObject = &revive.card.gameObject();
    hud.keyFireRect = parts.keyFireRect;
    hud.keyIceRect = parts.keyIceRect;
    hud.heartRect = parts.heartRect;
    hud.magnetRect = parts.magnetRect;
    hud.timeMagnet = parts.timeMagnet;
    hud.controlinkings = parts.controlinking;
    hud.wordParentRect = parts.wordBar;
    hud.letterSlotTemplate = LetterSlotPrefab();

    // The back key: resumes on the pause page, waits out the revive offer and the win, else
    // pauses (as the pause key does: not while the game's time is stopped).
    auto& back = rootObject.AddComponent<game::BackKeyController>();
    // Both entries take the name from the page object itself, so renaming a page can't break the
    // match with the back key.
    back.pageButtons = {{pausePage.name, &resume}};
    back.heldPages = {revivePage.name};
    // The handler holds a Ref to the controller and not a plain reference, so a key press that
    // comes after the controller has gone does nothing.
    back.onDefault = [h = engine::Ref<game::GamePlayCanvasController>(&hud)] {
        const game::GameManager* run = game::GameManager::LiveInstance();
        // With no live run the win test counts as not won, so the key can still pause.
        if (h && !h->paused() && engine::Time::timeScale() > 0.0f && !(run && run->win))
            h->PauseBtnClick();
    };

    // The win: the hints go, confetti, the doors' light and the result card.
    std::vector<GameObject*> hints;
    // The hints are looked up by name because one may be missing: TutorialHints, for instance, is
    // built just for the first level's tutorial. The names have to match those given at creation,
    // and the search has to come after the hints were added to the game page.
    for (const char* name : {"TutorialHints", "ViewHint", "PetHint"})
        if (Transform* h = gp.Find(name)) hints.push_back(&h->gameObject());
    game::BuildWinCard(root, hints);

    // The overview's button and joystick; the level scene hands it the level's camera.
    auto& overview = rootObject.AddComponent<LevelOverview>();
    overview.viewButton = parts.view;
    overview.viewButtonFace = parts.viewFace;
    // The same slate the button was built with. The two should stay equal, so that the face looks
    // the same at first and when faceNormal is put back.
    overview.faceNormal = kTheme.slate;
    overview.faceOn = kTheme.gold;
    overview.joystick = parts.cameraStick;
    overview.controls = parts.controlinking;
    overview.jumpGroup = parts.jumpGroup;
    // The click goes through a Ref as well, read anew at each click, so a button that outlives the
    // overview has nothing to toggle.
    parts.view->onClick.AddListener([o = engine::Ref<LevelOverview>(&overview)] {
        if (LevelOverview* live = o.get()) live->Toggle();
    });

    // The level's own objects that point at the HUD.
    if (game::PoolingManager* pool = game::PoolingManager::LiveInstance())
        FillFlyingIconTemplates(*pool);
    if (game::GameManager* run = game::GameManager::LiveInstance()) {
        // A key object the run already has is kept, and just an empty place gets the HUD's gem.
        // Both gems are hidden at this point.
        if (!run->keyFire) run->keyFire = parts.keyFire;
        if (!run->keyIce) run->keyIce = parts.keyIce;
    }
    return rootObject;
}

// Opens the file-local filler to other code, for example for a pool that wasn't live yet when
// BuildLevelHud ran. Templates that are already valid stay as they are.
void AddFlyingIconTemplates(game::PoolingManager& pool) {
    FillFlyingIconTemplates(pool);
}

}  // namespace game
