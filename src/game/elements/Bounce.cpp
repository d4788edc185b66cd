/*
 * Reacts to the start of a collision, splitting it into a throw for characters and an animation
 * for whatever carries a player tag.
 */
#include "game/elements/Bounce.h"

#include <string>

#include "engine/anim/ClipAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/elements/ElementUse.h"

namespace game {

void Bounce::Awake() {
    myAnim = gameObject().GetComponent<engine::ClipAnimator>();
}

void Bounce::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    // A substring test, so "PlayerIce" passes as well as "Player".
    if (other.tag().find("Player") == std::string::npos) return;
    if (CharacterController* character = CharacterController::Of(other)) {
        // Read before JumpWithSpring, which may change the flag; a character already in a throw is
        // not noted as a new press.
        const bool thrown = !character->isJumpWithSpring;
        character->JumpWithSpring(jumpHeight);
        AudioManager::Instance().Shot("jump");
        if (AudioManager::sfxVolume() == 1.0f && audioSource && bounceSfx)
            audioSource->PlayOneShot(bounceSfx);
        if (thrown) ElementUse::Note(ElementUse::Kind::Pressed, gameObject().name());
    }
    if (myAnim) myAnim->SetTrigger("Bounce");
}

}  // namespace game
