/*
 * Drops a hanging enemy once a character enters the trigger, and stops when it has fallen far
 * enough.
 */
#include "game/elements/TriggerEF.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/HazardRules.h"

namespace game {

void TriggerEF::Awake() {
    TEF = this;
}

void TriggerEF::OnTriggerEnter2D(engine::Collider2D& other) {
    if (fall || !IsCharacter(other)) return;
    fall = true;
}

void TriggerEF::Update() {
    if (!fall || !enemyFall1) return;
    enemyFall1->transform().Translate({0.0f, -kFallSpeed * engine::Time::deltaTime()});
    // With `bottom` at 0 the enemy goes once its y is below -1; the default is practically never
    // reached.
    if (enemyFall1->transform().position().y < bottom - 1.0f) {
        enemyFall1->SetActive(false);
        fall = false;
    }
}

}  // namespace game
