/*
 * Ties a looping or ambient source to two conditions, being on screen and the game running. The
 * visibility callbacks record isVisible and start or pause the source; the pause and continue
 * events do the same for the whole game. Both ways of starting go through PlayIfEffectsOn, so the
 * effects setting is checked at each start.
 */
#include "game/audio/AudioObject.h"

#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"

namespace game {

void AudioObject::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void AudioObject::OnEnable() {
    EventDispatcher::RegisterListener(this, EventID::PauseGame, &AudioObject::OnPauseGame);
    EventDispatcher::RegisterListener(this, EventID::ContinueGame, &AudioObject::OnContinueGame);
}

void AudioObject::OnDisable() {
    // The bus is emptied at every scene load; only remove what is still there.
    if (EventDispatcher::HasListener(EventID::PauseGame))
        EventDispatcher::RemoveListener(this, EventID::PauseGame, &AudioObject::OnPauseGame);
    if (EventDispatcher::HasListener(EventID::ContinueGame))
        EventDispatcher::RemoveListener(this, EventID::ContinueGame, &AudioObject::OnContinueGame);
}

void AudioObject::PlayIfEffectsOn() {
    // The exact comparison fits the switch, which stores 0 or 1. An effect volume of 0.5 keeps
    // this source silent.
    if (audioSource && AudioManager::sfxVolume() == 1.0f) audioSource->Play();
}

void AudioObject::OnBecameVisible() {
    isVisible = true;
    PlayIfEffectsOn();
}

void AudioObject::OnBecameInvisible() {
    isVisible = false;
    if (audioSource) audioSource->Pause();
}

void AudioObject::OnPauseGame(engine::Component*, const std::any&) {
    if (audioSource) audioSource->Pause();
}

void AudioObject::OnContinueGame(engine::Component*, const std::any&) {
    // An object off screen stays paused here; its next OnBecameVisible starts it.
    if (isVisible) PlayIfEffectsOn();
}

}  // namespace game
