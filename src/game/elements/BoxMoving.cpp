/*
 * Collision callbacks record who touches the box and whether they stand on it, and FixedUpdate
 * turns that record into force, a usage note and sound volume. A touch from the side still counts
 * for the note and the sound, but only a character on top can roll the box with the input.
 */
#include "game/elements/BoxMoving.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/elements/ElementUse.h"

namespace game {
namespace {

bool IsCharacterTag(const engine::GameObject& o) {
    return o.CompareTag("Player") || o.CompareTag("PlayerIce");
}

}  // namespace

void BoxMoving::Awake() {
    rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void BoxMoving::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    if (!IsCharacterTag(other)) return;
    player = &other;
    isPlayerCollision = true;
    BoxPosY = transform().position().y;
    // With the box at y 2.0, a character at 2.05 is a side touch and stops here, while one at 2.9
    // goes on to be stored as standing on top.
    if (other.transform().position().y - BoxPosY < 0.1f) return;
    targetBoxDetech = other.GetComponent<TargetBoxDetech>();
    checkUp = true;
    if (CharacterController* character = CharacterController::Of(other))
        character->isAboveBox = true;
}

void BoxMoving::OnCollisionStay2D(const engine::Collision2D& c) {
    // Raises the flag again when one character has left, which cleared it, but another is still in
    // contact.
    if (c.gameObject().tag().find("Player") != std::string::npos) isPlayerCollision = true;
}

void BoxMoving::OnCollisionExit2D(const engine::Collision2D& c) {
    engine::GameObject& other = c.gameObject();
    if (!IsCharacterTag(other)) return;
    isPlayerCollision = false;
    // Ends the current touch, so the next movement under a character can be noted again.
    noted_ = false;
    if (targetBoxDetech && targetBoxDetech.get() == other.GetComponent<TargetBoxDetech>())
        targetBoxDetech = nullptr;
    checkUp = false;
    if (CharacterController* character = CharacterController::Of(other))
        character->isAboveBox = false;
}

void BoxMoving::FixedUpdate() {
    if (!rigidBody) return;
    if (targetBoxDetech && checkUp && targetBoxDetech->IsCollisionBox()) {
        const float axis = engine::Input::GetAxis("Horizontal");
        // At speed 7000 and a physics step of 0.02 s this is a force of 140 along the box's right.
        const glm::vec2 push = transform().right() * speed * engine::Time::fixedDeltaTime();
        if (axis > 0.0f)
            rigidBody->AddForce(-push);
        else if (axis < 0.0f)
            rigidBody->AddForce(push);
    }
    const float moving = glm::length(rigidBody->velocity());
    // noted_ limits this to one note per touch; without it every physics step above kMovedSpeed
    // would add another.
    if (isPlayerCollision && !noted_ && moving > kMovedSpeed) {
        noted_ = true;
        ElementUse::Note(ElementUse::Kind::Pushed, gameObject().name());
    }
    if (audioSource)
        audioSource->SetVolume(AudioManager::sfxVolume() != 0.0f && isPlayerCollision ? moving
                                                                                      : 0.0f);
}

}  // namespace game
