#include "game/home/HomeScene.h"

#include <algorithm>
#include <string>

#include <glm/mat3x3.hpp>  // ParticleEmitter.h uses glm::mat3 without including it
#include "engine/content/Translator.h"
#include "engine/render/Camera.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/home/MainMenuManager.h"
#include "game/home/Page.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UiFactory;
using game::MainMenuManager;

const Color kInk = Color::Bytes(255, 250, 240);
const Color kShadow = Color::Bytes(20, 16, 30, 150);
const Color kFire = Color::Bytes(255, 120, 40);
const Color kIce = Color::Bytes(70, 190, 255);
const Color kGold = Color::Bytes(255, 200, 50);
const Color kPanel = Color::Bytes(30, 26, 48, 215);
const Color kGreen = Color::Bytes(70, 200, 90);
const Color kViolet = Color::Bytes(140, 100, 230);
const Color kRed = Color::Bytes(230, 60, 70);
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kTitleY = 330.0f;

std::string Tr(std::string_view text) {
    return engine::Translator::Translate(text);
}

engine::RectTransform& Rect(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::RectTransform>();
}

engine::Text& Label(Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, std::string text, float fontSize, Color color = kInk,
                    bool bold = true) {
    engine::Text& t = UiFactory::CreateText(parent, std::move(name), anchor, position, size, text,
                                            fontSize, color);
    t.bold = bold;
    return t;
}

// A rounded button with a darker rim under it and its label; returns the button.
engine::Button& MakeButton(Transform& parent, std::string name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::string label, Color color,
                           float fontSize = 44.0f) {
    engine::Button& b =
        UiFactory::CreateButton(parent, name, anchor, position, size, "", color, 28.0f);
    GameObject& object = b.gameObject();
    // The rim: a darker copy drawn first, a little lower.
    engine::Image& rim = UiFactory::CreateImage(
        object.transform(), name + "Rim", kCentre, {0.0f, -8.0f}, size,
        Color{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1.0f}, 28.0f);
    rim.raycastTarget = false;
    engine::Image& face =
        UiFactory::CreateImage(object.transform(), name + "Face", kCentre, {}, size, color, 28.0f);
    face.raycastTarget = false;
    if (engine::Image* own = object.GetComponent<engine::Image>())
        own->color = color.WithAlpha(0.0f);
    if (!label.empty()) {
        engine::Text& text = Label(object.transform(), name + "Text", kCentre, {0.0f, 2.0f},
                                   size - glm::vec2{16.0f, 8.0f}, std::move(label), fontSize);
        text.raycastTarget = false;
    }
    return b;
}

engine::Text* ButtonText(engine::Button& b) {
    if (Transform* t = b.transform().Find(b.gameObject().name() + "Text"))
        return t->gameObject().GetComponent<engine::Text>();
    return nullptr;
}

// A small round "Ad" mark at a button's upper right corner.
void AdMark(engine::Button& b) {
    const glm::vec2 size = Rect(b).sizeDelta;
    const std::string text = Tr("Ad");
    // Wide enough for the word in every language ("Anúncio").
    const float width = 40.0f + 15.0f * static_cast<float>(std::min<std::size_t>(text.size(), 8));
    engine::Image& mark = UiFactory::CreateImage(
        b.transform(), b.gameObject().name() + "AdMark", kCentre,
        {size.x * 0.5f - width * 0.5f + 22.0f, size.y * 0.5f - 6.0f}, {width, 44.0f}, kRed, 20.0f);
    mark.raycastTarget = false;
    Label(mark.transform(), "AdMarkText", kCentre, {}, {width, 44.0f}, text, 26.0f).raycastTarget =
        false;
}

// A round icon: a coloured disc with a glyph.
engine::Image& Icon(Transform& parent, std::string name, glm::vec2 position, float diameter,
                    Color color, std::string glyph) {
    engine::Image& disc = UiFactory::CreateImage(parent, name, kCentre, position,
                                                 {diameter, diameter}, color, diameter * 0.5f);
    disc.raycastTarget = false;
    Label(disc.transform(), name + "Glyph", kCentre, {0.0f, 1.0f}, {diameter, diameter},
          std::move(glyph), diameter * 0.6f, kInk)
        .raycastTarget = false;
    return disc;
}

// A balance pill of the top bar: icon and amount.
engine::Text& Pill(Transform& parent, std::string name, float x, Color iconColor, std::string glyph,
                   std::string textName) {
    engine::Image& pill = UiFactory::CreateImage(parent, name, {0.5f, 1.0f}, {x, -62.0f},
                                                 {240.0f, 84.0f}, kPanel, 42.0f);
    pill.raycastTarget = false;
    Icon(pill.transform(), name + "Icon", {-88.0f, 0.0f}, 70.0f, iconColor, std::move(glyph));
    engine::Text& amount = Label(pill.transform(), std::move(textName), kCentre, {30.0f, 0.0f},
                                 {170.0f, 70.0f}, "0", 40.0f);
    return amount;
}

// A page-navigation panel on `object`, shown and hidden with pop clips.
game::UIPanel& Panel(GameObject& object, bool popClips) {
    game::UIPanel& panel = object.AddComponent<game::UIPanel>();
    if (popClips) {
        auto& clips = object.AddComponent<engine::UiClipPlayer>();
        clips.AddClip(engine::UiClip::Pop("PanelShow", 0.25f, true));
        clips.AddClip(engine::UiClip::Pop("PanelHide", 0.2f, false));
        panel.anim = &clips;
        panel.show = "PanelShow";
        panel.hide = "PanelHide";
    }
    return panel;
}

// The attention clip of a button: a short bounce.
void AttentionClip(GameObject& object) {
    auto& clips = object.AddComponent<engine::UiClipPlayer>();
    engine::UiClip clip;
    clip.name = std::string(MainMenuManager::kAttentionClip);
    clip.length = 0.6f;
    clip.ease = engine::Ease::OutQuad;
    clip.scale = {{0.0f, {0.7f, 0.7f}}, {0.3f, {1.08f, 1.08f}}, {0.6f, {1.0f, 1.0f}}};
    clips.AddClip(std::move(clip));
}

// A pointing hand over a button, with the tutorial clip (a few taps).
engine::UiClipPlayer& Hand(Transform& button, std::string name) {
    engine::Image& hand = UiFactory::CreateImage(button, name, kCentre, {70.0f, -70.0f},
                                                 {96.0f, 96.0f}, kGold, 48.0f);
    hand.raycastTarget = false;
    Label(hand.transform(), name + "Glyph", kCentre, {0.0f, 4.0f}, {96.0f, 96.0f}, "\u261D", 64.0f,
          Color::Bytes(60, 40, 20))
        .raycastTarget = false;
    auto& clips = hand.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip clip;
    clip.name = std::string(MainMenuManager::kHandClip);
    clip.length = 3.0f;
    clip.ease = engine::Ease::InOutSine;
    for (int i = 0; i < 5; i++) {
        const float t = 0.6f * static_cast<float>(i);
        clip.position.push_back({t, {0.0f, 0.0f}});
        clip.position.push_back({t + 0.3f, {-16.0f, 22.0f}});
        clip.scale.push_back({t, {1.0f, 1.0f}});
        clip.scale.push_back({t + 0.3f, {0.88f, 0.88f}});
    }
    clip.position.push_back({3.0f, {0.0f, 0.0f}});
    clip.scale.push_back({3.0f, {1.0f, 1.0f}});
    clips.AddClip(std::move(clip));
    hand.gameObject().SetActive(false);
    return clips;
}

void Track(engine::Button& b, game::ButtonID id) {
    b.onClick.AddListener([id] { game::AnalyticsService::ButtonClick(game::ChannelID::Home, id); });
}

// --- the world behind the canvas -------------------------------------------------------------

void BuildBackdrop(engine::World& world) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.size = 6.0f;
    camera.backgroundColor = Color::Bytes(24, 20, 38);

    GameObject& back = world.CreateObject("Backdrop");
    auto& sprite = back.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("Background/Temple");
    sprite.SetSize({22.0f, 12.4f});
    sprite.SetSortingLayer("Background");
    sprite.SetColor(Color::Bytes(125, 115, 160));

    // The temple floor with the two exit doors the characters walk into.
    for (int i = -11; i <= 11; i++) {
        GameObject& tile = world.CreateObject("Floor", &back.transform());
        tile.transform().SetLocalPosition({static_cast<float>(i), -5.5f});
        auto& floor = tile.AddComponent<engine::SpriteRenderer>();
        floor.SetSprite("Ground/Temple");
        floor.SetSortingLayer("Ground");
    }
    const std::pair<const char*, float> doors[] = {{"Door/Ice", -1.6f}, {"Door/Fire", 1.6f}};
    for (auto [name, x] : doors) {
        GameObject& door = world.CreateObject(name, &back.transform());
        door.transform().SetLocalPosition({x, -5.0f});
        auto& d = door.AddComponent<engine::SpriteRenderer>();
        d.SetSprite(name);
        d.SetSortingLayer("Elements");
    }
}

GameObject& BuildConfetti(engine::World& world) {
    GameObject& confetti = world.CreateObject("Confetti");
    const float sides[] = {-1.0f, 1.0f};
    for (float side : sides) {
        GameObject& burst =
            world.CreateObject(side < 0 ? "ConfettiLeft" : "ConfettiRight", &confetti.transform());
        burst.transform().SetLocalPosition({side * 10.5f, -6.5f});
        auto& e = burst.AddComponent<engine::ParticleEmitter>();
        engine::ParticleSettings& s = e.settings;
        s.shape = engine::ParticleShape::Square;
        s.count = 90;
        s.emitDuration = 0.6f;
        s.lifetimeMin = 2.2f;
        s.lifetimeMax = 3.2f;
        s.speedMin = 9.0f;
        s.speedMax = 14.0f;
        s.direction = side < 0 ? 62.0f : 118.0f;
        s.spread = 30.0f;
        s.gravity = {0.0f, -7.0f};
        s.drag = 0.9f;
        s.sizeMin = 0.14f;
        s.sizeMax = 0.26f;
        s.sizeEnd = 0.8f;
        s.spinMin = 120.0f;
        s.spinMax = 540.0f;
        s.colorA = side < 0 ? kFire : kIce;
        s.colorB = kGold;
        s.colorEnd = (side < 0 ? kIce : kFire).WithAlpha(0.0f);
        s.fadeIn = 0.02f;
        s.seed = side < 0 ? 11u : 12u;
        e.SetSortingLayer("Effects");
    }
    confetti.SetActive(false);
    return confetti;
}

}  // namespace

void BuildHomeScene(engine::World& world) {
    world.BeginBuild();
    BuildBackdrop(world);
    GameObject& confetti = BuildConfetti(world);

    engine::Canvas& canvas = UiFactory::CreateCanvas(world, "HomeCanvas");
    Transform& root = canvas.transform();
    auto& ui = root.gameObject().AddComponent<game::UIManager>();

    GameObject& managerObject = world.CreateObject("MainMenuManager");
    MainMenuManager& menu = managerObject.AddComponent<MainMenuManager>();
    engine::Ref<MainMenuManager> mgr(&menu);
    auto on = [mgr](void (MainMenuManager::*action)()) {
        return [mgr, action] {
            if (mgr) (mgr.get()->*action)();
        };
    };

    // --- the home page ------------------------------------------------------------------------
    engine::RectTransform& homeRect =
        UiFactory::CreateRect(root, "HomePanel", kCentre, {}, {1920.0f, 1080.0f});
    homeRect.Stretch();
    GameObject& home = homeRect.gameObject();
    game::UIPanel& homePanel = Panel(home, false);
    Transform& h = home.transform();

    // Title: "FROST" in ice, "FIRE" in fire, each over its shadow; the pair is centred (the
    // words meet right of the centre, "FROST" being the longer).
    auto titleWord = [&](const char* name, const char* text, float x, Color color,
                         engine::TextAlign align) {
        for (int shadow = 1; shadow >= 0; shadow--) {
            engine::Text& t = Label(h, std::string(name) + (shadow ? "Shadow" : ""), kCentre,
                                    {x + (shadow ? 6.0f : 0.0f), kTitleY - (shadow ? 7.0f : 0.0f)},
                                    {600.0f, 150.0f}, text, 116.0f, shadow ? kShadow : color);
            t.align = align;
            t.raycastTarget = false;
        }
    };
    titleWord("TitleFrost", "FROST", -210.0f, kIce, engine::TextAlign::Right);
    titleWord("TitleFire", "FIRE", 390.0f, kFire, engine::TextAlign::Left);
    auto gem = [&](const char* name, const char* sprite, float x) {
        engine::Image& g =
            UiFactory::CreateImage(h, name, kCentre, {x, kTitleY}, {84.0f, 84.0f}, Color::White());
        g.sprite = sprite;
        g.raycastTarget = false;
    };
    gem("TitleGemIce", "Gem/Ice", -430.0f);
    gem("TitleGemFire", "Gem/Fire", 470.0f);

    // Top bar: balances, level, settings.
    engine::Text& coinText = Pill(h, "CoinPill", -815.0f, kGold, "$", "CoinText");
    engine::Text& heartText = Pill(h, "HeartPill", -560.0f, kRed, "\u2665", "HeartText");
    engine::Text& magnetText = Pill(h, "MagnetPill", -305.0f, kViolet, "\u2229", "MagnetTimeText");
    engine::Image& levelPill = UiFactory::CreateImage(h, "LevelPill", {0.5f, 1.0f}, {0.0f, -62.0f},
                                                      {260.0f, 84.0f}, kPanel, 42.0f);
    levelPill.raycastTarget = false;
    engine::Text& levelText = Label(levelPill.transform(), "LevelText", kCentre, {},
                                    {250.0f, 80.0f}, MainMenuManager::LevelLabel(1), 44.0f, kGold);
    engine::Button& settings =
        MakeButton(h, "SettingsButton", {1.0f, 1.0f}, {-80.0f, -62.0f}, {104.0f, 104.0f}, "\u2699",
                   Color::Bytes(90, 100, 130), 64.0f);
    settings.onClick.AddListener(on(&MainMenuManager::SettingButton));

    // Banners of the level just played; the double reward sits on the completed banner.
    engine::Image& completed = UiFactory::CreateImage(h, "CompletedBanner", kCentre, {0.0f, 215.0f},
                                                      {760.0f, 100.0f}, kGreen, 56.0f);
    completed.raycastTarget = false;
    Label(completed.transform(), "CompletedText", kCentre, {0.0f, 2.0f}, {740.0f, 100.0f},
          Tr("Level Complete!"), 64.0f);
    engine::Image& failed = UiFactory::CreateImage(h, "FailedBanner", kCentre, {0.0f, 215.0f},
                                                   {760.0f, 100.0f}, kRed, 56.0f);
    failed.raycastTarget = false;
    Label(failed.transform(), "FailedText", kCentre, {0.0f, 2.0f}, {740.0f, 100.0f},
          Tr("Level Failed"), 64.0f);
    failed.gameObject().SetActive(false);

    engine::Button& doubleReward = MakeButton(completed.transform(), "DoubleRewardButton", kCentre,
                                              {110.0f, -120.0f}, {440.0f, 136.0f}, "", kGold);
    AdMark(doubleReward);
    Label(doubleReward.transform(), "DoubleRewardTitle", kCentre, {0.0f, 30.0f}, {420.0f, 50.0f},
          Tr("Double reward"), 34.0f, Color::Bytes(90, 50, 10))
        .raycastTarget = false;
    engine::Text& doubleText = Label(doubleReward.transform(), "DoubleRewardText", kCentre,
                                     {0.0f, -22.0f}, {420.0f, 64.0f}, "+ 0", 52.0f);
    doubleText.raycastTarget = false;
    AttentionClip(doubleReward.gameObject());
    doubleReward.onClick.AddListener(on(&MainMenuManager::DoubleRewardAds));
    Track(doubleReward, game::ButtonID::X2Bonus);
    completed.gameObject().SetActive(false);

    // The play button and tap-to-play.
    engine::Button& play =
        MakeButton(h, "PlayButton", kCentre, {0.0f, MainMenuManager::kPlayRowY}, {440.0f, 140.0f},
                   MainMenuManager::LevelLabel(1), kGreen, 60.0f);
    AttentionClip(play.gameObject());
    play.onClick.AddListener(on(&MainMenuManager::PlayGame));
    Track(play, game::ButtonID::PlayGame);
    play.gameObject().SetActive(false);

    engine::Button& tap = UiFactory::CreateButton(h, "TapToPlayButton", kCentre, {0.0f, -70.0f},
                                                  {640.0f, 80.0f}, "", Color::White(), 0.0f);
    if (auto* img = tap.gameObject().GetComponent<engine::Image>())
        img->color = Color::Bytes(0, 0, 0, 0);
    Label(tap.transform(), "TapToPlayText", kCentre, {}, {640.0f, 80.0f}, Tr("Tap to play"), 40.0f,
          Color::Bytes(255, 250, 240, 220), false)
        .raycastTarget = false;
    tap.onClick.AddListener(on(&MainMenuManager::PlayGame));
    Track(tap, game::ButtonID::TapToPlay);

    // Left column: level list and arena.
    engine::Button& levels = MakeButton(h, "SelectLevelButton", {0.0f, 0.5f}, {170.0f, 90.0f},
                                        {260.0f, 130.0f}, Tr("Levels"), kIce, 44.0f);
    levels.onClick.AddListener(on(&MainMenuManager::SelectLevelButtonClick));
    Track(levels, game::ButtonID::SelectLevel);
    levels.gameObject().SetActive(false);
    engine::Button& arena = MakeButton(h, "ArenaButton", {0.0f, 0.5f}, {170.0f, -70.0f},
                                       {260.0f, 130.0f}, Tr("Arena"), kFire, 44.0f);
    arena.onClick.AddListener(on(&MainMenuManager::PlayStickClashMode));
    Track(arena, game::ButtonID::StickClash);
    engine::UiClipPlayer& arenaHand = Hand(arena.transform(), "ArenaHand");
    arena.gameObject().SetActive(false);

    // Right column: the rewarded ads.
    const glm::vec2 adSize{270.0f, 130.0f};
    engine::Button& coinAds = MakeButton(h, "CoinAdsButton", {1.0f, 0.5f}, {-175.0f, 250.0f},
                                         adSize, "", Color::Bytes(70, 80, 120), 44.0f);
    Icon(coinAds.transform(), "CoinAdsIcon", {-82.0f, 0.0f}, 72.0f, kGold, "$");
    engine::Text& coinAdsText = Label(coinAds.transform(), "CoinAdsText", kCentre, {40.0f, 0.0f},
                                      {170.0f, 80.0f}, "+0", 44.0f, kGold);
    coinAdsText.raycastTarget = false;
    AdMark(coinAds);
    coinAds.onClick.AddListener(on(&MainMenuManager::GetCoinsAds));
    Track(coinAds, game::ButtonID::CoinInHome);

    engine::Button& heartAds = MakeButton(h, "HeartAdsButton", {1.0f, 0.5f}, {-175.0f, 90.0f},
                                          adSize, "", Color::Bytes(70, 80, 120), 44.0f);
    Icon(heartAds.transform(), "HeartAdsIcon", {-82.0f, 0.0f}, 72.0f, kRed, "\u2665");
    Label(heartAds.transform(), "HeartAdsText", kCentre, {40.0f, 0.0f}, {170.0f, 80.0f},
          "+" + std::to_string(game::GameConfig::HeartAdReward), 44.0f, Color::Bytes(255, 150, 160))
        .raycastTarget = false;
    AdMark(heartAds);
    heartAds.onClick.AddListener(on(&MainMenuManager::GetHeartAds));
    Track(heartAds, game::ButtonID::LiveInHome);

    engine::Button& magnetAds = MakeButton(h, "MagnetAdsButton", {1.0f, 0.5f}, {-175.0f, -70.0f},
                                           adSize, "", Color::Bytes(70, 80, 120), 44.0f);
    Icon(magnetAds.transform(), "MagnetAdsIcon", {-82.0f, 0.0f}, 72.0f, kViolet, "\u2229");
    engine::Text& magnetAdsText =
        Label(magnetAds.transform(), "MagnetAdsText", kCentre, {40.0f, 0.0f}, {170.0f, 80.0f},
              "+90s", 44.0f, Color::Bytes(200, 180, 255));
    magnetAdsText.raycastTarget = false;
    AdMark(magnetAds);
    magnetAds.onClick.AddListener(on(&MainMenuManager::GetMagnetAds));
    Track(magnetAds, game::ButtonID::MagnetInHome);

    engine::Button& skip = MakeButton(h, "SkipLevelButton", {1.0f, 0.5f}, {-175.0f, -230.0f},
                                      adSize, Tr("Skip Level"), Color::Bytes(70, 80, 120), 38.0f);
    AdMark(skip);
    skip.onClick.AddListener(on(&MainMenuManager::SkipLevelAds));
    Track(skip, game::ButtonID::SkipInHome);

    // --- the settings page ------------------------------------------------------------------
    engine::RectTransform& settingRect =
        UiFactory::CreateRect(root, "SettingPanel", kCentre, {}, {1920.0f, 1080.0f});
    settingRect.Stretch();
    GameObject& settingObject = settingRect.gameObject();
    game::UIPanel& settingPanel = Panel(settingObject, true);
    engine::Image& dim = settingObject.AddComponent<engine::Image>();
    dim.color = Color::Bytes(8, 6, 16, 170);  // also keeps the clicks off the home page
    engine::Image& popup =
        UiFactory::CreateImage(settingObject.transform(), "SettingsPopup", kCentre, {},
                               {760.0f, 620.0f}, Color::Bytes(40, 36, 66), 40.0f);
    Transform& p = popup.transform();
    Label(p, "SettingsTitle", {0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 90.0f}, Tr("Settings"), 64.0f,
          kGold);
    auto toggleRow = [&](const char* name, const char* text, float y, bool on,
                         std::function<void(bool)> changed) {
        Label(p, std::string(name) + "Label", kCentre, {-90.0f, y}, {420.0f, 80.0f}, Tr(text),
              46.0f, kInk)
            .align = engine::TextAlign::Left;
        engine::Toggle& t =
            UiFactory::CreateToggle(p, name, kCentre, {220.0f, y}, {90.0f, 90.0f}, on);
        t.onValueChanged.AddListener(std::move(changed));
    };
    auto audio = [] {
        return game::AudioManager::HasLiveInstance() ? &game::AudioManager::Instance() : nullptr;
    };
    toggleRow("MusicToggle", "Music", 130.0f, !game::AudioManager::IsMute(), [audio](bool isOn) {
        if (auto* a = audio()) a->MusicOn(!isOn);
    });
    toggleRow("SoundToggle", "Sound", 20.0f, !game::AudioManager::IsMute(), [audio](bool isOn) {
        if (auto* a = audio()) a->EffectOn(!isOn);
    });
    toggleRow("VibrationToggle", "Vibration", -90.0f, game::GameConfig::UseVibrate(),
              [](bool isOn) { game::GameConfig::SetUseVibrate(isOn); });
    engine::Button& close = MakeButton(p, "SettingsCloseButton", {0.5f, 0.0f}, {0.0f, 40.0f},
                                       {300.0f, 110.0f}, Tr("Close"), kIce, 48.0f);
    engine::Ref<game::UIManager> uiRef(&ui);
    close.onClick.AddListener([mgr, uiRef] {
        if (mgr) mgr->CloseSettingPopup();
        if (uiRef) uiRef->ShowPage(MainMenuManager::kHomePage);
    });
    Track(close, game::ButtonID::ClosePopup);
    settingObject.SetActive(false);

    // --- the toast ----------------------------------------------------------------------------
    engine::Image& toastPanel = UiFactory::CreateImage(root, "ToastPanel", kCentre, {0.0f, -200.0f},
                                                       {720.0f, 100.0f}, kPanel, 50.0f);
    toastPanel.raycastTarget = false;
    engine::Text& toastText =
        Label(toastPanel.transform(), "ToastText", kCentre, {}, {700.0f, 90.0f}, "", 44.0f);
    auto& toastClips = toastPanel.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip toastClip;
    toastClip.name = "Toast";
    toastClip.length = 1.6f;
    toastClip.alpha = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.3f, 1.0f}, {1.6f, 0.0f}};
    toastClip.position = {{0.0f, {0.0f, -30.0f}}, {0.2f, {0.0f, 0.0f}}};
    toastClips.AddClip(std::move(toastClip));
    auto& toast = root.gameObject().AddComponent<game::ToastMgr>();
    toast.toastPanel = &toastPanel.gameObject();
    toast.text = &toastText;
    toastPanel.gameObject().SetActive(false);

    // --- pages --------------------------------------------------------------------------------
    game::Page homePage;
    homePage.name = std::string(MainMenuManager::kHomePage);
    homePage.panels = {&homePanel};
    homePage.default_page = true;
    homePage.show_ads = true;
    game::Page settingPage;
    settingPage.name = std::string(MainMenuManager::kSettingPage);
    settingPage.panels = {&settingPanel};
    settingPage.ignoring_panels = {&homePanel};
    ui.pages = {homePage, settingPage};

    // --- the manager's references --------------------------------------------------------------
    menu.completedObjects = &completed.gameObject();
    menu.failedObject = &failed.gameObject();
    menu.playButton = &play.gameObject();
    menu.tapToPlayButton = &tap.gameObject();
    menu.confetti = &confetti;
    menu.doubleReward = &doubleReward.gameObject();
    menu.selectLevelBtn = &levels.gameObject();
    menu.arenaButton = &arena.gameObject();
    menu.doubleRewardText = &doubleText;
    menu.levelText = &levelText;
    menu.coinAdsText = &coinAdsText;
    menu.timeMagnetText = &magnetText;
    menu.playButtonText = ButtonText(play);
    menu.coinText = &coinText;
    menu.heartText = &heartText;
    menu.settingPopup = &popup.gameObject();
    menu.handArena = &arenaHand;
    if (game::API* api = game::API::HasLiveInstance() ? &game::API::Instance()
                                                      : world.FindObjectOfType<game::API>())
        magnetAdsText.text =
            "+" + std::to_string(static_cast<int>(api->gameRemote.MagnetTime)) + "s";
    world.EndBuild();
}

}  // namespace game
