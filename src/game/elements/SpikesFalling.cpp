/*
 * Takes hanging spikes through two one-way steps: a character entering the trigger makes them
 * fall, and the first collision after that breaks them. `falling` and `broken_` guard the steps,
 * and each is set before its effects run.
 */
#include "game/elements/SpikesFalling.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/elements/ElementUse.h"
#include "game/elements/HazardRules.h"
#include "game/level/PoolingManager.h"

namespace game {

void SpikesFalling::Awake() {
    if (!rigidbody2D) rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void SpikesFalling::OnTriggerEnter2D(engine::Collider2D& other) {
    if (falling || !IsCharacter(other)) return;
    falling = true;
    if (rigidbody2D) {
        rigidbody2D->SetGravityScale(gravityValue);
        // A sleeping body is not moved by gravity, so the hanging body is woken once its new
        // gravity scale is set.
        rigidbody2D->WakeUp();
    }
    if (zone) zone->SetEnabled(false);
    ElementUse::Note(ElementUse::Kind::Pressed, gameObject().name());
}

void SpikesFalling::OnCollisionEnter2D(const engine::Collision2D&) {
    if (!falling || broken_) return;
    // Should further contacts arrive before the object is gone, the effect and the sound still
    // happen once.
    broken_ = true;
    if (PoolingManager* pool = PoolingManager::LiveInstance()) {
        if (engine::GameObject* fx = pool->GetVFX(EffectKind::RockFallBreak)) {
            fx->transform().SetPosition(transform().position());
            pool->DisableObjectWithTime(*fx, kBreakEffectSeconds);
        }
    }
    AudioManager::Instance().Shot("SpikeBreak");
    world().Destroy(gameObject());
}

}  // namespace game
