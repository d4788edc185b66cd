/*
 * Turns a character's entry into a zone into a rock fall. TriggerRock calls StartFalling, whose
 * routine shakes the rock and then frees its body, and TriggerRockTargetPlayer shakes the camera
 * on ground contact. Two flags keep the order: started_ admits a single fall, and canSFX holds
 * back the landing sound until the fall is under way.
 */
#include "game/elements/FallingRock.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ElementUse.h"
#include "game/elements/HazardRules.h"

namespace game {

void FallingRock::Start() {
    if (animator) animator->Play("FallingRock_Idle");
    if (boxTrigger) boxTrigger->SetActive(false);
}

void FallingRock::StartFalling() {
    // A call on an inactive rock returns before started_ is set, so a later call can still start
    // the fall.
    if (started_ || !gameObject().activeInHierarchy()) return;
    started_ = true;
    StartRoutine(Fall());
}

engine::Routine FallingRock::Fall() {
    if (animator) animator->Play("FallingRock_Vibra");
    co_await engine::Wait::Seconds(timeDelayFalling);
    if (animator) {
        animator->Play("FallingRock_Falling");
        // With the animator off, no clip poses the rock while physics moves it.
        animator->SetEnabled(false);
    }
    if (boxTrigger) boxTrigger->SetActive(true);
    if (rb2) {
        rb2->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rb2->WakeUp();
    }
    co_await engine::Wait::Seconds(kSoundAfter);
    canSFX = true;
}

void FallingRock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (canSFX && collision.gameObject().layer() == kBoxLayer)
        AudioManager::Instance().Shot("Boss_Lv10_JumpDown");
}

void TriggerRock::Awake() {
    if (!falling && rock) falling = rock->GetComponent<FallingRock>();
}

void TriggerRock::OnTriggerEnter2D(engine::Collider2D& other) {
    // The activeSelf test ignores a further contact once the zone has switched itself off.
    if (!IsCharacter(other) || !gameObject().activeSelf()) return;
    if (falling) falling->StartFalling();
    ElementUse::Note(ElementUse::Kind::Pressed, gameObject().name());
    gameObject().SetActive(false);
}

void TriggerRockTargetPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Ground") || !gameObject().activeSelf()) return;
    engine::FollowCamera* camera = falling ? falling->shakePro.get() : nullptr;
    if (!camera) camera = world().FindObjectOfType<engine::FollowCamera>();
    if (camera) camera->Shake("SmallExplosion");
    gameObject().SetActive(false);
}

}  // namespace game
