/*
 * Counts a coin once, either on a character's touch or at the end of a flight towards the owner of
 * a magnet. The trigger call picks the path, Update carries out the flight, and both end in Count,
 * which pays, switches the colliders off and runs the collect look.
 */
#include "game/characters/CoinItem.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameConfig.h"
#include "game/level/GameManager.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void CoinItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (counted_) return;
    engine::GameObject& o = other.gameObject();
    if (PickupRewards::IsCharacter(o)) {
        if (isMove) return;  // already on its way to the magnet: counted on arrival
        Count();
        return;
    }
    // The first magnet keeps the coin: while targetMove is set, another aura cannot redirect it.
    if (o.CompareTag("Magnet") && !targetMove) {
        engine::Transform* parent = o.transform().parent();
        if (!parent) return;
        isMove = true;
        targetMove = &parent->gameObject();
    }
}

void CoinItem::Update() {
    if (!isMove || counted_) return;
    if (!targetMove || !targetMove->activeInHierarchy()) {
        // The character went away: the coin stops where it is and may be pulled again.
        isMove = false;
        // Needed for a later pull, since the trigger accepts a magnet only while targetMove is
        // empty.
        targetMove = {};
        return;
    }
    const glm::vec2 target = targetMove->transform().position() + glm::vec2(offset);
    const glm::vec2 here = transform().position();
    const glm::vec2 gap = target - here;
    const float distance = glm::length(gap);
    // Landing exactly on the target within one step prevents overshooting and a division by zero
    // at distance 0. From 0.5 away from a still target, the gap goes 0.35, 0.20, 0.05, and the
    // third frame counts the coin.
    transform().SetPosition(distance <= kStepPerFrame ? target
                                                      : here + gap / distance * kStepPerFrame);
    if (glm::length(target - transform().position()) <= kArriveDistance) {
        Count();
        isMove = false;
    }
}

void CoinItem::Count() {
    if (counted_) return;
    counted_ = true;
    // Out of play at once: no later touch reaches it.
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>())
        c->SetEnabled(false);
    PickupRewards::Shot("Diamon");
    PickupRewards::Vibrate();
    // Zero or a negative value falls back to the common coin value.
    const int value = coinValue > 0 ? coinValue : GameConfig::coinValue;
    // Without a live run the coin still counts as taken and disappears; only the payment is
    // skipped.
    if (GameManager* run = GameManager::LiveInstance())
        run->CollectCoin(value);
    else
        engine::Log::Warningf("Coin '{}': no level run to pay {} coins to", gameObject().name(),
                              value);
    if (animator && animator->Play("coinCollect")) {
        Invoke("HideCoin", kCollectSeconds, [this] { gameObject().SetActive(false); });
        return;
    }
    engine::GameObject& look = art ? *art : gameObject();
    engine::Tweens::Scale(look.transform(), look.transform().localScale() * 1.6f, kCollectSeconds);
    for (engine::Renderer* r : look.GetComponentsInChildren<engine::Renderer>()) {
        // The renderer may be destroyed before the fade ends, so the tween holds a weak reference
        // and checks it at each step.
        engine::Ref<engine::Renderer> ref(r);
        const engine::Color from = r->color();
        engine::Tweens::Float(
            r,
            [ref, from](float a) {
                // Fades from the renderer's own alpha: one starting at 0.8 has 0.4 when the tween
                // value is 0.5.
                if (ref) ref->SetColor({from.r, from.g, from.b, from.a * a});
            },
            1.0f, 0.0f, kCollectSeconds);
    }
    Invoke("HideCoin", kCollectSeconds, [this] { gameObject().SetActive(false); });
}

}  // namespace game
