#include "game/home/HomeScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <glm/mat3x3.hpp>  // ParticleEmitter.h uses glm::mat3 without including it
#include "engine/content/Translator.h"
#include "engine/render/Camera.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsDisplay.h"
#include "game/ads/CameraDetechBanner.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/ads/CheckPanelBannerAds.h"
#include "game/ads/MoregameScreens.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/Page.h"
#include "game/home/PlaceholderPages.h"
#include "game/home/RefillPage.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/home/UpdatePage.h"
#include "game/progression/MapController.h"
#include "game/progression/MapScreens.h"
#include "game/progression/SelectLevelPanel.h"
#include "game/skins/HomeSkinUI.h"
#include "game/skins/SkinShopMgr.h"
#include "game/skins/SkinShopPage.h"
#include "game/skins/PersonalShopPage.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UiFactory;
using game::MainMenuManager;

using ui::kCentre;
using ui::kTheme;
using ui::Label;
using ui::MakeButton;
using ui::Tr;
// The title hangs from the top of the home area, under the top bar (whose pills reach 146 down),
// so it keeps its distance from the bar whether or not a banner takes room at either edge.
constexpr float kTitleTop = -141.0f, kTitleHeight = 150.0f;
constexpr float kTitleMeet = 90.0f;  // where "FROST" ends and "FIRE" begins

// Keeps the title clear of the banner of the level just played. A banner ad at either edge takes
// its strip off the home area, which moves the area's middle, and that banner with it, half a
// strip towards the title: while a level banner shows, the title shrinks by that half strip
// (its top staying under the top bar), so the two never touch.
class TitleFit : public engine::Component {
public:
    struct Part {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Text> text;  // null for a gem
        glm::vec2 position, size;
    };
    engine::Ref<engine::RectTransform> area;
    std::vector<engine::Ref<engine::GameObject>> levelBanners;
    std::vector<Part> parts;

protected:
    void LateUpdate() override {
        if (!area) return;
        const bool banner = std::any_of(levelBanners.begin(), levelBanners.end(),
                                        [](const auto& b) { return b && b->activeInHierarchy(); });
        // What the banner ad takes: the area's height short of its parent's (the whole screen).
        const engine::Transform* parent = area->gameObject().transform().parent();
        const auto* full =
            parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        const float lost =
            banner && full ? std::max(0.0f, full->canvasRect().h - area->canvasRect().h) : 0.0f;
        if (lost == lost_) return;
        lost_ = lost;
        const float textHeight =
            engine::RenderBackend::EstimateTextSize("F", kTheme.headlineSize).y;
        const float scale = std::clamp(1.0f - lost * 0.5f / textHeight, 0.5f, 1.0f);
        // The text's top stays where it was: its middle moves up by half of what it loses.
        const float rise = textHeight * (1.0f - scale) * 0.5f;
        for (Part& p : parts) {
            if (!p.rect) continue;
            if (p.text) {
                p.text->fontSize = kTheme.headlineSize * scale;
                p.rect->anchoredPosition = p.position + glm::vec2{0.0f, rise};
            } else {
                p.rect->sizeDelta = p.size * scale;
                p.rect->anchoredPosition = {kTitleMeet + (p.position.x - kTitleMeet) * scale,
                                            p.position.y + rise - p.size.y * (1.0f - scale) * 0.5f};
            }
        }
    }

private:
    float lost_ = 0.0f;
};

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
    engine::Image& hand =
        ui::Box(button, name, kCentre, {70.0f, -70.0f}, {96.0f, 96.0f}, kTheme.gold, 48.0f);
    Label(hand.transform(), name + "Glyph", kCentre, {0.0f, 4.0f}, {96.0f, 96.0f}, "\u261D", 64.0f,
          kTheme.inkOnGold);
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

// An ad button reports each showing of itself with its placement.
void ReportShown(engine::Button& b, game::RewardID placement) {
    b.gameObject().AddComponent<game::AdsDisplay>().rewardID = placement;
}

// --- the world behind the canvas -------------------------------------------------------------

void BuildBackdrop(engine::World& world) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.size = 6.0f;
    camera.backgroundColor = kTheme.sky;
    cam.AddComponent<game::CameraDetechBanner>();  // the floor and doors stay above the banner

    GameObject& back = world.CreateObject("Backdrop");
    auto& sprite = back.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("Background/Temple");
    sprite.SetSize({22.0f, 12.4f});
    sprite.SetSortingLayer("Background");
    sprite.SetColor(kTheme.backdropTint);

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
        s.colorA = side < 0 ? kTheme.fire : kTheme.ice;
        s.colorB = kTheme.gold;
        s.colorEnd = (side < 0 ? kTheme.ice : kTheme.fire).WithAlpha(0.0f);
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
    canvas.navigation = true;  // the keyboard and gamepads move between its buttons
    if (engine::UiSystem* system = engine::UiSystem::Current())
        system->focusRingColor = kTheme.gold;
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
    game::UIPanel& homePanel = ui::PagePanel(home, false);
    game::KeepClearOfBanner(home);
    Transform& h = home.transform();

    auto& titleFit = home.AddComponent<TitleFit>();
    titleFit.area = engine::Ref<engine::RectTransform>(&homeRect);
    // Title: "FROST" in ice, "FIRE" in fire, each over its shadow; the pair is centred (the
    // words meet right of the centre, "FROST" being the longer).
    auto titleWord = [&](const char* name, const char* text, float x, Color color,
                         engine::TextAlign align) {
        for (int shadow = 1; shadow >= 0; shadow--) {
            engine::Text& t = Label(
                h, std::string(name) + (shadow ? "Shadow" : ""), ui::kTop,
                {x + (shadow ? 6.0f : 0.0f), kTitleTop - (shadow ? 7.0f : 0.0f)},
                {600.0f, kTitleHeight}, text, kTheme.headlineSize, shadow ? kTheme.shadow : color);
            t.align = align;
            auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
            titleFit.parts.push_back({engine::Ref<engine::RectTransform>(rect),
                                      engine::Ref<engine::Text>(&t), rect->anchoredPosition,
                                      rect->sizeDelta});
        }
    };
    titleWord("TitleFrost", "FROST", -210.0f, kTheme.ice, engine::TextAlign::Right);
    titleWord("TitleFire", "FIRE", 390.0f, kTheme.fire, engine::TextAlign::Left);
    auto gem = [&](const char* name, const char* sprite, float x) {
        engine::Image& g = UiFactory::CreateImage(h, name, ui::kTop,
                                                  {x, kTitleTop - (kTitleHeight - 84.0f) * 0.5f},
                                                  {84.0f, 84.0f}, Color::White());
        g.sprite = sprite;
        g.raycastTarget = false;
        auto* rect = g.gameObject().GetComponent<engine::RectTransform>();
        titleFit.parts.push_back({engine::Ref<engine::RectTransform>(rect),
                                  {},
                                  rect->anchoredPosition,
                                  rect->sizeDelta});
    };
    gem("TitleGemIce", "Gem/Ice", -430.0f);
    gem("TitleGemFire", "Gem/Fire", 470.0f);

    // Top bar: balances, level, settings.
    const glm::vec2 pillSize{240.0f, 84.0f};
    auto pill = [&](const char* name, float x, ui::Icon icon, const char* iconName,
                    const char* textName) -> engine::Text& {
        return ui::CounterChip(h, name, ui::kTop, {x, -62.0f}, pillSize, icon, iconName, textName)
            .number;
    };
    engine::Text& coinText = pill("CoinPill", -815.0f, ui::Icon::Coin, "CoinPillIcon", "CoinText");
    engine::Text& heartText =
        pill("HeartPill", -560.0f, ui::Icon::Heart, "HeartPillIcon", "HeartText");
    engine::Text& magnetText =
        pill("MagnetPill", -305.0f, ui::Icon::Magnet, "MagnetPillIcon", "MagnetTimeText");
    engine::Image& levelPill = ui::Box(h, "LevelPill", ui::kTop, {0.0f, -62.0f}, {260.0f, 84.0f},
                                       kTheme.chip, kTheme.chipRadius);
    engine::Text& levelText =
        Label(levelPill.transform(), "LevelText", kCentre, {}, {250.0f, 80.0f},
              MainMenuManager::LevelLabel(1), kTheme.buttonSize, kTheme.gold);
    // The skin shop, beside the level pill.
    engine::Button& skinShop = MakeButton(h, "SkinShopButton", ui::kTop, {290.0f, -62.0f},
                                          {240.0f, 84.0f}, Tr("Skins"), kTheme.blue);
    engine::Ref<game::UIManager> nav(&ui);
    skinShop.onClick.AddListener([nav] {
        if (nav) nav->ShowPage(game::SkinShopMgr::kPage);
    });
    engine::Button& settings = ui::IconButton(h, "SettingsButton", ui::kTopRight, {-80.0f, -62.0f},
                                              104.0f, "\u2699", kTheme.steel);
    settings.onClick.AddListener(on(&MainMenuManager::SettingButton));

    // Banners of the level just played, in the gap between the title and the play row, clear
    // of both; the double reward hangs from the completed banner, beside the play button, low
    // enough that its "Ad" mark stays off the banner.
    constexpr float kBannerY = 208.0f, kBannerHeight = 80.0f;
    auto banner = [&](const char* name, const char* textName, const char* text, Color color) {
        engine::Image& b = ui::Box(h, name, kCentre, {0.0f, kBannerY}, {760.0f, kBannerHeight},
                                   color, kBannerHeight * 0.5f);
        Label(b.transform(), textName, kCentre, {0.0f, 2.0f}, {740.0f, kBannerHeight}, Tr(text),
              kTheme.titleSize);
        return &b;
    };
    engine::Image& completed =
        *banner("CompletedBanner", "CompletedText", "Level Complete!", kTheme.green);
    engine::Image& failed = *banner("FailedBanner", "FailedText", "Level Failed", kTheme.red);
    failed.gameObject().SetActive(false);
    titleFit.levelBanners = {engine::Ref<engine::GameObject>(&completed.gameObject()),
                             engine::Ref<engine::GameObject>(&failed.gameObject())};

    engine::Button& doubleReward = MakeButton(
        completed.transform(), "DoubleRewardButton", kCentre,
        {110.0f, MainMenuManager::kPlayRowY - 5.0f - kBannerY}, {440.0f, 124.0f}, "", kTheme.gold);
    ui::AdMark(doubleReward);
    Label(doubleReward.transform(), "DoubleRewardTitle", kCentre, {0.0f, 30.0f}, {420.0f, 50.0f},
          Tr("Double reward"), 34.0f, kTheme.inkOnGold);
    engine::Text& doubleText = Label(doubleReward.transform(), "DoubleRewardText", kCentre,
                                     {0.0f, -22.0f}, {420.0f, 64.0f}, "+ 0", 52.0f);
    AttentionClip(doubleReward.gameObject());
    doubleReward.onClick.AddListener(on(&MainMenuManager::DoubleRewardAds));
    Track(doubleReward, game::ButtonID::X2Bonus);
    ReportShown(doubleReward, game::RewardID::X2Bonus);
    completed.gameObject().SetActive(false);

    // The play button and tap-to-play.
    engine::Button& play =
        MakeButton(h, "PlayButton", kCentre, {0.0f, MainMenuManager::kPlayRowY}, {440.0f, 140.0f},
                   MainMenuManager::LevelLabel(1), kTheme.green, 60.0f);
    AttentionClip(play.gameObject());
    play.onClick.AddListener(on(&MainMenuManager::PlayGame));
    Track(play, game::ButtonID::PlayGame);
    play.gameObject().SetActive(false);
    canvas.firstSelected = &play;

    engine::Button& tap = UiFactory::CreateButton(h, "TapToPlayButton", kCentre, {0.0f, -70.0f},
                                                  {640.0f, 80.0f}, "", Color::Clear(), 0.0f);
    Label(tap.transform(), "TapToPlayText", kCentre, {}, {640.0f, 80.0f}, Tr("Tap to play"),
          kTheme.bodySize, kTheme.ink.WithAlpha(0.86f), false);
    ui::ClickSound(tap);
    tap.onClick.AddListener(on(&MainMenuManager::PlayGame));
    Track(tap, game::ButtonID::TapToPlay);

    // Left column: level map, level list and arena (the more-games item below). The map stays
    // above the list: the play button takes the list's place when a level has just ended.
    engine::Button& levels = MakeButton(h, "SelectLevelButton", ui::kLeft, {170.0f, 90.0f},
                                        {260.0f, 130.0f}, Tr("Levels"), kTheme.ice);
    levels.onClick.AddListener(on(&MainMenuManager::SelectLevelButtonClick));
    Track(levels, game::ButtonID::SelectLevel);
    levels.gameObject().SetActive(false);
    engine::Button& map = MakeButton(h, "MapButton", ui::kLeft, {170.0f, 250.0f}, {260.0f, 130.0f},
                                     Tr("Map"), kTheme.blue);
    map.onClick.AddListener([uiRef = engine::Ref<game::UIManager>(&ui)] {
        if (uiRef) uiRef->ShowPage(game::MapController::kMapPage);
    });
    engine::Button& arena = MakeButton(h, "ArenaButton", ui::kLeft, {170.0f, -70.0f},
                                       {260.0f, 130.0f}, Tr("Arena"), kTheme.fire);
    arena.onClick.AddListener(on(&MainMenuManager::PlayStickClashMode));
    Track(arena, game::ButtonID::StickClash);
    engine::UiClipPlayer& arenaHand = Hand(arena.transform(), "ArenaHand");
    arena.gameObject().SetActive(false);

    // Right column: the rewarded ads, each an icon and its amount.
    auto reward = [&](const char* name, float y, ui::Icon icon, const char* iconName,
                      const char* textName, std::string amount, Color amountColor) {
        engine::Button& b =
            MakeButton(h, name, ui::kRight, {-175.0f, y}, {270.0f, 130.0f}, "", kTheme.slate);
        ui::IconRect(b.transform(), iconName, icon, kCentre, {-82.0f, 0.0f}, 72.0f);
        engine::Text& text = Label(b.transform(), textName, kCentre, {40.0f, 0.0f}, {170.0f, 80.0f},
                                   std::move(amount), kTheme.buttonSize, amountColor);
        ui::AdMark(b);
        return std::pair<engine::Button*, engine::Text*>{&b, &text};
    };
    auto [coinAds, coinAdsText] = reward("CoinAdsButton", 250.0f, ui::Icon::Coin, "CoinAdsIcon",
                                         "CoinAdsText", "+0", kTheme.gold);
    coinAds->onClick.AddListener(on(&MainMenuManager::GetCoinsAds));
    Track(*coinAds, game::ButtonID::CoinInHome);
    ReportShown(*coinAds, game::RewardID::CoinInHome);
    auto [heartAds, heartAdsText] =
        reward("HeartAdsButton", 90.0f, ui::Icon::Heart, "HeartAdsIcon", "HeartAdsText",
               "+" + std::to_string(game::GameConfig::HeartAdReward), kTheme.heartInk);
    heartAds->onClick.AddListener(on(&MainMenuManager::GetHeartAds));
    Track(*heartAds, game::ButtonID::LiveInHome);
    ReportShown(*heartAds, game::RewardID::LiveInHome);
    auto [magnetAds, magnetAdsText] =
        reward("MagnetAdsButton", -70.0f, ui::Icon::Magnet, "MagnetAdsIcon", "MagnetAdsText",
               "+90s", kTheme.violet);
    magnetAds->onClick.AddListener(on(&MainMenuManager::GetMagnetAds));
    Track(*magnetAds, game::ButtonID::MagnetInHome);
    ReportShown(*magnetAds, game::RewardID::MagnetInHome);
    game::PlaceMoregameItem(h);

    engine::Button& skip = MakeButton(h, "SkipLevelButton", ui::kRight, {-175.0f, -230.0f},
                                      {270.0f, 130.0f}, Tr("Skip Level"), kTheme.slate, 38.0f);
    ui::AdMark(skip);
    skip.onClick.AddListener(on(&MainMenuManager::SkipLevelAds));
    Track(skip, game::ButtonID::SkipInHome);
    ReportShown(skip, game::RewardID::SkipInHome);

    // --- the settings page ------------------------------------------------------------------
    engine::RectTransform& settingRect =
        UiFactory::CreateRect(root, "SettingPanel", kCentre, {}, {1920.0f, 1080.0f});
    settingRect.Stretch();
    GameObject& settingObject = settingRect.gameObject();
    game::UIPanel& settingPanel = ui::PagePanel(settingObject, true);
    settingObject.AddComponent<game::CheckPanelBannerAds>();  // no banner over the popup
    // The shade of the popup also keeps the clicks off the home page.
    engine::Ref<game::UIManager> uiRef(&ui);
    ui::Panel popup = ui::MakePanel(settingObject.transform(), "SettingsPopup", {760.0f, 500.0f},
                                    Tr("Settings"), "SettingsCloseButton", [mgr, uiRef] {
                                        if (mgr) mgr->CloseSettingPopup();
                                        if (uiRef) uiRef->ShowPage(MainMenuManager::kHomePage);
                                    });
    Track(*popup.close, game::ButtonID::ClosePopup);
    Transform& p = popup.card.transform();
    auto toggleRow = [&](const char* name, const char* glyph, const char* text, float y, bool on,
                         std::function<void(bool)> changed) {
        ui::MakeToggleRow(p, name, ui::kTop, {0.0f, y}, {640.0f, 92.0f}, glyph, Tr(text), on,
                          std::move(changed));
    };
    toggleRow("MusicToggle", "\u266B", "Music", -170.0f, game::AudioManager::MusicSwitch(),
              [](bool isOn) { game::AudioManager::SetMusicSwitch(isOn); });
    toggleRow("SoundToggle", "\u266A", "Sound", -280.0f, game::AudioManager::EffectsSwitch(),
              [](bool isOn) { game::AudioManager::SetEffectsSwitch(isOn); });
    toggleRow("VibrationToggle", "\u2248", "Vibration", -390.0f, game::GameConfig::UseVibrate(),
              [](bool isOn) { game::GameConfig::SetUseVibrate(isOn); });
    settingObject.SetActive(false);

    // --- the toast ----------------------------------------------------------------------------
    engine::Image& toastPanel = ui::Box(root, "ToastPanel", kCentre, {0.0f, -200.0f},
                                        {720.0f, 100.0f}, kTheme.toast, 50.0f);
    engine::Text& toastText = Label(toastPanel.transform(), "ToastText", kCentre, {},
                                    {700.0f, 90.0f}, "", kTheme.buttonSize);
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
    // A profile the game cannot save to (a read-only data folder, something else in the file's
    // place) is read and played with; the player is told once for that profile, on the first
    // home screen, that this session's progress will not be kept.
    static const engine::PrefStore* toldCannotSave = nullptr;
    engine::PrefStore& store = engine::Prefs::Store();
    if (!store.SaveProblem().empty() && toldCannotSave != &store) {
        toldCannotSave = &store;
        toast.Show(kCannotSaveToast);
    }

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
    // The lives and the refill page of the level-info screen's stamina gate. The home's own
    // play buttons start a level without asking for a life.
    game::BuildRefillPage(root, ui, homePanel, {}, on(&MainMenuManager::PlayGame));
    game::BuildUpdatePage(root, ui, homePanel);
    // The back key: closes the page on top, else asks before quitting.
    auto& back = root.gameObject().AddComponent<game::BackKeyController>();
    back.pageButtons.push_back({settingPage.name, popup.close});
    game::AddQuitQuestion(root, ui, back);
    // No quit question before the home has taken in the level just left: a quit then would
    // keep the level unlocked with its win never reported nor paid.
    back.onDefault = [m = engine::Ref<MainMenuManager>(&menu), ask = std::move(back.onDefault)] {
        if (m && m->entered() && ask) ask();
    };
    // --- the skin shop and its coin request popup ----------------------------------------------
    game::BuildSkinShopPage(root, ui, homePanel, back, coinAds, heartAds);
    // --- the level map, the level list and the ready page (game/progression/MapScreens.h) ---
    game::BuildMapScreens(root, ui, homePanel, back);
    // --- the level select page (the "Levels" button opens it) ---------------------------------
    game::BuildSelectLevelPage(root, ui, homePanel, back, game::LevelProgressTable().get());
    // --- the home skin panel, its premium info and the new-skin popup ---------------------
    game::AddHomeSkinScreens(root, h, ui, homePanel, back, &arenaHand);
    game::AddPlaceholderPages(root, ui, back);
    // The personal skin cards: their page, and their button in the top bar.
    game::BuildPersonalShopPage(root, h, ui, homePanel, back);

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
    menu.coinAdsText = coinAdsText;
    menu.timeMagnetText = &magnetText;
    menu.playButtonText = ui::ButtonText(play);
    menu.coinText = &coinText;
    menu.heartText = &heartText;
    menu.settingPopup = &popup.card.gameObject();
    if (game::API* api = game::API::HasLiveInstance() ? &game::API::Instance()
                                                      : world.FindObjectOfType<game::API>())
        magnetAdsText->text =
            "+" + std::to_string(static_cast<int>(api->gameRemote.MagnetTime)) + "s";
    world.EndBuild();
}

}  // namespace game
