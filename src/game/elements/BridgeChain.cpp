/*
 * Copies the link's speed into its sound's volume each frame; Awake looks both components up once,
 * and Update does nothing if either is missing.
 */
#include "game/elements/BridgeChain.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void BridgeChain::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
}

void BridgeChain::Update() {
    if (audioSource && rigidbody) audioSource->SetVolume(glm::length(rigidbody->velocity()));
}

}  // namespace game
