/*
 * Gives level pickups one place for character checks, feedback and rewarded ads, without state of
 * its own. The calls look for the live HUD, facade or ad panel when they run, and several fall
 * back to another route or a default record when it is absent. A paid pickup asks UseAdOfferPanel
 * first, then goes to ShowAdOffer or ShowReward.
 */
#include "game/rewards/PickupRewards.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Haptics.h"
#include "game/ads/AdsMessagePanel.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/core/API.h"
#include "game/core/GameRemote.h"
#include "game/level/GamePlayCanvasController.h"

namespace game {
namespace {

// The live panel of the level, without making one.
AdsMessagePanel* LivePanel() {
    if (AdsMessagePanel::HasLiveInstance()) return &AdsMessagePanel::Instance();
    // Covers a panel that is in the world but not yet registered as the live instance. Instance()
    // is reached only after one of the two checks has found a panel.
    if (engine::World::Current().FindObjectOfType<AdsMessagePanel>())
        return &AdsMessagePanel::Instance();
    return nullptr;
}

}  // namespace

bool PickupRewards::IsCharacter(const engine::GameObject& object) {
    return object.CompareTag("Player") || object.CompareTag("PlayerIce");
}

void PickupRewards::ReleaseControls() {
    if (auto* hud = GamePlayCanvasController::LiveInstance())
        hud->ResetControl();
    else if (CharacterController::releaseControls)
        CharacterController::releaseControls();
    else
        engine::Input::ReleaseAll();
}

void PickupRewards::Vibrate() {
    if (API::HasLiveInstance()) API::Instance().Vibrate(engine::HapticPattern::MediumImpact);
}

void PickupRewards::Shot(std::string_view sound) {
    AudioManager::Instance().Shot(sound);
}

float PickupRewards::RemoteMagnetTime() {
    return API::HasLiveInstance() ? API::Instance().gameRemote.MagnetTime : GameRemote{}.MagnetTime;
}

bool PickupRewards::UseAdOfferPanel() {
    // Without a facade the switch takes the value a default GameRemote carries, so the choice
    // still has a defined answer.
    const bool remoteOn = API::HasLiveInstance() ? API::Instance().gameRemote.UseAdsInGameMessage
                                                 : GameRemote{}.UseAdsInGameMessage;
    return remoteOn && LivePanel() != nullptr;
}

void PickupRewards::ShowAdOffer(ItemType type, int skin, const RewardPayment& payment,
                                std::function<void()> granted) {
    AdsMessagePanel* panel = LivePanel();
    if (!panel) {
        engine::Log::Warning("PickupRewards: no ad offer panel in this level; the offer is lost");
        // `granted` is dropped without running, so a caller must not count on an answer here;
        // asking UseAdOfferPanel beforehand avoids this path.
        return;
    }
    panel->ShowAds(type, skin, std::move(granted), payment);
}

void PickupRewards::ShowReward(const RewardPayment& payment, std::function<void(bool)> answer) {
    API::Instance().ShowReward(payment, std::move(answer));
}

}  // namespace game
