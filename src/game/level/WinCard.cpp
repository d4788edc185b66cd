/*
 * Plays the win sequence as a timeline over one clock. The Victory event reaches Begin, which
 * fills in what stays fixed for the whole show and starts the confetti; from then on Update adds
 * unscaled time to elapsed_, and Step derives visibility, scale and the coin count from it. The
 * door lights are a one-off inside Step, guarded by doorsLit_. BuildWinCard creates the objects
 * and fills the references that these methods use, and an empty reference is skipped.
 */
#include "game/level/WinCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Translator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/elements/ExitDoor.h"
#include "game/elements/OpenDoor.h"
#include "game/level/GameManager.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using engine::Color;
using engine::ParticleEmitter;
using engine::ParticleShape;

// One falling stream of confetti pieces at `x` above the view.
void ConfettiStream(engine::GameObject& holder, float x, Color a, Color b, std::uint32_t seed) {
    auto& go = holder.world().CreateObject("Confetti", &holder.transform());
    go.transform().SetLocalPosition({x, 0.0f});
    auto& e = go.AddComponent<ParticleEmitter>();
    auto& s = e.settings;
    s.shape = ParticleShape::Square;
    s.count = 14;
    s.emitDuration = 0.5f;
    s.lifetimeMin = 2.6f;
    s.lifetimeMax = 3.4f;
    s.speedMin = 1.0f;
    s.speedMax = 4.0f;
    s.direction = -90.0f;
    s.spread = 140.0f;
    s.originRadius = 1.2f;
    s.gravity = {0.0f, -3.0f};
    s.drag = 0.6f;
    s.sizeMin = 0.12f;
    s.sizeMax = 0.22f;
    s.sizeEnd = 1.0f;
    s.spinMin = -420.0f;
    s.spinMax = 420.0f;
    s.fadeIn = 0.02f;
    s.colorA = a;
    s.colorB = b;
    // The end colour is colorB at zero alpha, so a piece fades out within its own palette.
    s.colorEnd = b.WithAlpha(0.0f);
    s.seed = seed;
    e.SetSortingLayer("Foreground");
    e.SetOrderInLayer(900);
    e.Play();  // with these settings (enabling it played the defaults)
}

// A flash of light on a closing door: a wide glow, a ring and a spray of sparks.
void DoorLight(engine::World& world, glm::vec2 at, bool fire) {
    auto& holder = world.CreateObject("DoorLight");
    holder.transform().SetPosition(at);
    // Despite the name, this is simply the door's colour: orange for fire, pale blue otherwise.
    const Color warm = fire ? Color::Hex("#ffb347") : Color::Hex("#9fe6ff");
    // One row per emitter. Zero speed keeps the glow and the ring in place; only the sparks fly,
    // at 1.75 to 3.5.
    const struct {
        ParticleShape shape;
        int count;
        float size, sizeEnd, speed, life;
    } parts[] = {
        {ParticleShape::Glow, 1, 2.6f, 1.4f, 0.0f, 0.9f},
        {ParticleShape::Ring, 1, 0.6f, 6.0f, 0.0f, 0.7f},
        {ParticleShape::Spark, 18, 0.08f, 0.2f, 3.5f, 0.7f},
    };
    std::uint32_t seed = fire ? 11u : 12u;
    for (const auto& p : parts) {
        auto& go = world.CreateObject("Light", &holder.transform());
        auto& e = go.AddComponent<ParticleEmitter>();
        auto& s = e.settings;
        s.shape = p.shape;
        s.count = p.count;
        s.sizeMin = s.sizeMax = p.size;
        s.sizeEnd = p.sizeEnd;
        s.speedMin = p.speed * 0.5f;
        s.speedMax = p.speed;
        s.lifetimeMin = s.lifetimeMax = p.life;
        s.colorA = Color::White();
        s.colorB = warm;
        s.colorEnd = warm.WithAlpha(0.0f);
        s.seed = seed++;
        e.SetSortingLayer("Effects");
        e.SetOrderInLayer(800);
        e.Play();
    }
}

}  // namespace

void WinCard::OnEnable() {
    RegisterListener(EventID::Victory, &WinCard::OnVictory);
}

void WinCard::OnDisable() {
    // The bus is emptied at every scene change; only remove what is still there.
    if (EventDispatcher::HasListener(EventID::Victory))
        RemoveListener(EventID::Victory, &WinCard::OnVictory);
}

void WinCard::OnVictory(engine::Component*, const std::any&) {
    Begin();
}

void WinCard::Begin() {
    // Nothing here resets begun_, so a second Victory or a direct call cannot restart the clock or
    // add more tiles and confetti.
    if (begun_) return;
    begun_ = true;
    elapsed_ = 0.0f;
    for (const auto& hint : hints)
        if (engine::GameObject* h = hint.get()) h->SetActive(false);
    // Written once now; Step only switches its visibility, so a later change of CurrentLevel does
    // not alter the text.
    if (engine::Text* w = wayOn.get())
        w->text = GameManager::GoesHomeAfterWin()
                      ? ui::Tr("Back home")
                      : engine::Translator::Format(
                            "Next: Level {0}", {std::to_string(GameConfig::CurrentLevel() + 1)});
    FillLetters();
    Confetti();
    // Applies the state at time zero in this same frame, without waiting for the next Update.
    Step();
}

void WinCard::Update() {
    if (!begun_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    Step();
}

void WinCard::Step() {
    engine::GameObject* card = panel.get();
    if (card) {
        const bool shown = elapsed_ >= kCardAt;
        card->SetActive(shown);
        // Runs from 0 at 0.9 s to 1 at 1.15 s. OutBack overshoots a little past 1 before settling,
        // which gives the pop its bounce.
        const float pop = std::clamp((elapsed_ - kCardAt) / kPopSeconds, 0.0f, 1.0f);
        const float k = shown ? engine::EaseValue(engine::Ease::OutBack, pop) : 0.0f;
        card->transform().SetLocalScale({k, k});
    }
    // Read again on each step so that coins added late still count; once no run is live, the last
    // value stays.
    if (const GameManager* run = GameManager::LiveInstance()) target_ = run->coinCollectOfLevel;
    // At 1.65 s count is 0.5, OutQuad turns that into 0.75, and a target of 200 shows 150.
    const float count = std::clamp((elapsed_ - kCountFrom) / kCountSeconds, 0.0f, 1.0f);
    shownCoins_ = static_cast<int>(
        std::lround(static_cast<float>(target_) * engine::EaseValue(engine::Ease::OutQuad, count)));
    if (engine::Text* c = coins.get()) c->text = std::to_string(shownCoins_);
    // A row without children means FillLetters made no tiles, so it stays hidden.
    if (engine::GameObject* row = letters.get())
        row->SetActive(elapsed_ >= kLettersAt && row->transform().childCount() > 0);
    if (engine::Text* w = wayOn.get()) w->gameObject().SetActive(elapsed_ >= kWayOnAt);
    // Tested as "at or past" together with a flag that is not cleared, so a long frame that jumps
    // over the mark still lights the doors, and only once.
    if (!doorsLit_ && elapsed_ >= kDoorLightAt) {
        doorsLit_ = true;
        LightDoors();
    }
}

void WinCard::Confetti() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto& holder = world().CreateObject("WinConfetti");
    // The camera's size is half its view height, so this point lies 0.6 units above the top edge.
    // It is taken once; the holder does not follow the camera later.
    const glm::vec2 top =
        glm::vec2(cam->transform().position()) + glm::vec2(0.0f, cam->size + 0.6f);
    holder.transform().SetPosition(top);
    const Color colours[][2] = {
        {ui::kTheme.fire, ui::kTheme.gold},
        {ui::kTheme.ice, Color::White()},
        {ui::kTheme.green, ui::kTheme.red},
    };
    const float half = cam->halfWidth();
    for (int i = 0; i < 9; ++i) {
        // Splits the view into nine equal columns and takes the middle of each: with half = 9 the
        // streams stand at -8, -6 and so on up to 8.
        const float x = -half + (2.0f * half) * (static_cast<float>(i) + 0.5f) / 9.0f;
        ConfettiStream(holder, x, colours[i % 3][0], colours[i % 3][1],
                       static_cast<std::uint32_t>(31 + i));
    }
}

void WinCard::LightDoors() {
    for (ExitDoor* door : world().FindObjectsOfType<ExitDoor>())
        if (door->gameObject().activeInHierarchy())
            DoorLight(world(), glm::vec2(door->transform().position()) + glm::vec2(0.0f, 0.6f),
                      dynamic_cast<const OpenDoor*>(door) != nullptr);
}

void WinCard::FillLetters() {
    engine::GameObject* rowObject = letters.get();
    const GameManager* run = GameManager::LiveInstance();
    if (!rowObject || !run || run->letterWordInGame.empty()) return;
    engine::Transform& row = rowObject->transform();
    const auto& word = run->letterWordInGame;
    constexpr float kTile = 72.0f, kGap = 12.0f;
    // The last tile has no gap after it: four letters give 4 * 84 - 12 = 324, with centres at
    // -126, -42, 42 and 126.
    const float width = static_cast<float>(word.size()) * (kTile + kGap) - kGap;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Matched by position and not by letter, so in a word with a repeated letter only the one
        // picked up is lit.
        const bool found =
            std::any_of(run->letterCurrentCollected.begin(), run->letterCurrentCollected.end(),
                        [&](const LetterInGameInfo& c) { return c.position == word[i].position; });
        const float x = -width * 0.5f + kTile * 0.5f + static_cast<float>(i) * (kTile + kGap);
        engine::Image& tile =
            ui::Box(row, "WinLetter" + std::to_string(i), ui::kCentre, {x, 0.0f}, {kTile, kTile},
                    found ? ui::kTheme.gold : ui::kTheme.letterBack, 14.0f);
        ui::Label(tile.transform(), "Letter", ui::kCentre, {0, 0}, {kTile, kTile},
                  std::string(1, word[i].letter), 44.0f,
                  found ? ui::kTheme.inkOnGold : ui::kTheme.letterInk);
    }
}

engine::GameObject& BuildWinCard(engine::Transform& canvas,
                                 const std::vector<engine::GameObject*>& hints) {
    using namespace ui;
    engine::RectTransform& root =
        engine::UiFactory::CreateRect(canvas, "WinCard", kCentre, {}, {1920.0f, 1080.0f});
    root.Stretch();
    // The component sits on the root and not on the panel, so hiding the panel does not stop its
    // Update or its Victory listener.
    auto& card = root.gameObject().AddComponent<WinCard>();
    for (engine::GameObject* h : hints)
        card.hints.emplace_back(h);
    // Top to bottom (the face is 492 tall): the title, the coins, the letters, the way on.
    engine::Image& border = Box(root.transform(), "WinCardPanel", kTop, {0.0f, -250.0f},
                                {760.0f, 500.0f}, kTheme.panelBorder, kTheme.panelRadius);
    // Smaller than the border by 8 each way, which leaves a frame 4 wide; the radius shrinks by
    // the same 4 to keep the corners even.
    engine::Image& face = Box(border.transform(), "Face", kCentre, {}, {752.0f, 492.0f},
                              kTheme.panelFill, kTheme.panelRadius - 4.0f);
    engine::Transform& f = face.transform();
    Label(f, "WinTitle", kTop, {0.0f, -36.0f}, {700.0f, 90.0f}, Tr("Level Complete!"),
          kTheme.titleSize, kTheme.gold);
    IconRect(f, "WinCoinIcon", Icon::Coin, kCentre, {-70.0f, 50.0f}, 84.0f);
    card.coins = &Label(f, "WinCoins", kCentre, {80.0f, 50.0f}, {200.0f, 96.0f}, "0", 72.0f,
                        kTheme.gold, true, engine::TextAlign::Left);
    // Left empty: the tiles are made at the win, when the word and the letters found are read.
    card.letters =
        &engine::UiFactory::CreateRect(f, "WinLetters", kCentre, {0.0f, -60.0f}, {700.0f, 80.0f})
             .gameObject();
    card.wayOn = &Label(f, "WinWayOn", kBottom, {0.0f, 40.0f}, {700.0f, 70.0f}, "",
                        kTheme.buttonSize, kTheme.ink);
    card.panel = &border.gameObject();
    // Hidden from the start, since Step does not run before Begin.
    border.gameObject().SetActive(false);
    card.letters->SetActive(false);
    card.wayOn->gameObject().SetActive(false);
    return root.gameObject();
}

}  // namespace game
