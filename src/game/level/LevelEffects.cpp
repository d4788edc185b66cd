/*
 * Adds three small effects to HUD parts built elsewhere. HeartGain listens while enabled, compares
 * the hearts with the last count it saw and, on a rise, builds a heart whose clip Beat plays until
 * EffectHeart has counted its cycles. AddReviveNotice hangs two badges and a line of text on the
 * revive card and hands them to ReviveNotiMgr. AddThemePicture puts a picture into the pause card
 * and applies its theme at once.
 */
#include "game/level/LevelEffects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/level/EffectHeart.h"
#include "game/level/ReviveNotiMgr.h"
#include "game/level/ThemesImage.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using engine::GameObject;
using engine::UiFactory;
using ui::kCentre;
using ui::kTheme;
using ui::kTop;

constexpr const char* kBeatClip = "HeartBeat";

// One beat after the other until the effect has counted its cycles (it then destroys itself).
void Beat(engine::Ref<engine::UiClipPlayer> player, engine::Ref<EffectHeart> effect) {
    // Beat starts itself again from the clip's end callback, so it holds Refs: if the player or
    // the effect has gone between two beats, the chain stops here.
    if (!player || !effect) return;
    player->Play(kBeatClip, [player, effect] {
        if (!effect) return;
        // pEnd may destroy the effect, which is why the Ref is tested a second time before cycles
        // is read.
        effect->pEnd();
        if (effect && effect->cycles < EffectHeart::kCycles) Beat(player, effect);
    });
}

// A gem on a dark disc, like the swap button's badge.
GameObject& Badge(engine::Transform& parent, const char* name, glm::vec2 position, bool fire) {
    engine::Image& disc = ui::Box(parent, name, kTop, position, {78, 78}, kTheme.panelFill, 39.0f);
    ui::RectOf(disc).pivot = kCentre;
    engine::Image& gem = UiFactory::CreateImage(disc.transform(), "Gem", kCentre, {0, 0}, {58, 58},
                                                engine::Color::White());
    gem.sprite = fire ? "Gem/Fire" : "Gem/Ice";
    gem.raycastTarget = false;
    return disc.gameObject();
}

}  // namespace

void HeartGain::OnEnable() {
    // The count at enable is the baseline, so hearts gained while this was disabled start no
    // effect.
    hearts = GameConfig::Heart();
    RegisterListener(EventID::UpdateCoin, &HeartGain::OnUpdateCoin);
}

void HeartGain::OnDisable() {
    if (EventDispatcher::HasListener(EventID::UpdateCoin))
        RemoveListener(EventID::UpdateCoin, &HeartGain::OnUpdateCoin);
}

void HeartGain::OnUpdateCoin(engine::Component*, const std::any&) {
    const float now = GameConfig::Heart();
    if (now > hearts) MakeEffect();
    // Stored after a fall as well: from 5 to 4 nothing plays, and the step back to 5 counts as a
    // gain.
    hearts = now;
}

void HeartGain::MakeEffect() {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2{72.0f, 72.0f};
    engine::RectTransform& r =
        UiFactory::CreateRect(transform(), "HeartEffect", kCentre, {0, 0}, size);
    r.pivot = kCentre;
    ui::DrawIcon(r.transform(), ui::Icon::Heart, size.x);
    auto& clips = r.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip beat;
    beat.name = kBeatClip;
    beat.length = kBeat;
    // The peak comes at 0.45 * 0.4 = 0.18 seconds. Both ends are at scale 1, so one cycle joins
    // the next without a jump in size.
    beat.scale = {{0.0f, {1.0f, 1.0f}}, {kBeat * 0.4f, {1.45f, 1.45f}}, {kBeat, {1.0f, 1.0f}}};
    beat.alpha = {{0.0f, 0.95f}, {kBeat, 0.35f}};
    clips.AddClip(beat);
    auto& effect = r.gameObject().AddComponent<EffectHeart>();
    effectsMade++;
    Beat(&clips, &effect);
}

void AddHeartGainEffect(engine::RectTransform& heartIcon) {
    heartIcon.gameObject().AddComponent<HeartGain>();
}

void AddReviveNotice(engine::Transform& reviveCard) {
    // Around the offer's heart (130 wide, 225 under the card's top): the fallen character's
    // badge at its lower right, the line naming it under the offer's text.
    engine::RectTransform& notice =
        UiFactory::CreateRect(reviveCard, "ReviveNotice", kTop, {0, -140}, {560, 290});
    notice.pivot = kTop;
    auto& mgr = reviveCard.gameObject().AddComponent<ReviveNotiMgr>();
    mgr.revivePanel = &notice.gameObject();
    // Both badges share one place, centred 140 + 135 = 275 units under the card's top, as just the
    // fallen character's is to be seen.
    mgr.petRed = &Badge(notice.transform(), "FireFell", {78, -135}, true);
    mgr.petBlue = &Badge(notice.transform(), "IceFell", {78, -135}, false);
    engine::Text& line = ui::Label(notice.transform(), "ReviveWho", kTop, {0, -245}, {560, 40}, "",
                                   30.0f, kTheme.heartInk);
    ui::RectOf(line).pivot = kTop;
    mgr.textRevive = &line;
    // The manager sits on the card, not on the notice, so hiding the notice doesn't switch the
    // manager off.
    notice.gameObject().SetActive(false);
}

void AddThemePicture(engine::Transform& pauseCard) {
    // A band across the card's top, under its title (the card's children: its face, then the
    // title).
    engine::Image& picture =
        UiFactory::CreateImage(pauseCard, "ThemePicture", kTop, {0, -14}, {720, 112},
                               engine::Color::White().WithAlpha(0.7f), 30.0f);
    picture.raycastTarget = false;
    // Index 1 slips the picture between the card's face and its title, so the title stays on top.
    picture.transform().SetSiblingIndex(1);
    auto& theme = picture.gameObject().AddComponent<ThemesImage>();
    theme.targetImage = &picture;
    theme.themesImages = {"Background/Temple", "Background/Forest", "Background/Volcano",
                          "Background/Desert"};
    theme.Apply();  // now, while the pause page is hidden (it wakes when first shown)
}

}  // namespace game
