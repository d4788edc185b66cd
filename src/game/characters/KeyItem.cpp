#include "game/characters/KeyItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void KeyItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !other.gameObject().CompareTag(isFire_ ? "Player" : "PlayerIce")) return;
    collected_ = true;
    PickupRewards::Shot("KeyCollect");
    const glm::vec2 at = transform().position();
    if (auto* hud = GamePlayCanvasController::LiveInstance())
        hud->SetPosKey(isFire_, at, hud->KeyIconWorld(isFire_), nullptr);
    PickupRewards::Vibrate();
    // Hidden once every contact call of this step has been delivered: hiding it now would
    // drop the character's own call for the key (its hasKey) when that comes later.
    Invoke("HideKey", 0.0, [this] { gameObject().SetActive(false); });
}

}  // namespace game
