/*
 * Switches a level's looping sound with the effect setting. Awake settles which source is used
 * before visibility changes and the SetSound listener write its enabled flag, so the latest of
 * them decides.
 */
#include "game/audio/PanAudio.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"

namespace game {

void PanAudio::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void PanAudio::OnEnable() {
    EventDispatcher::RegisterListener(this, EventID::SetSound, &PanAudio::OnSetSound);
}

void PanAudio::OnDisable() {
    if (EventDispatcher::HasListener(EventID::SetSound))
        EventDispatcher::RemoveListener(this, EventID::SetSound, &PanAudio::OnSetSound);
}

void PanAudio::OnBecameVisible() {
    isVisible = true;
    // Compares with exactly 1, so a stored effect volume of 0.5 leaves the source disabled.
    if (audioSource) audioSource->SetEnabled(AudioManager::sfxVolume() == 1.0f);
}

void PanAudio::OnBecameInvisible() {
    isVisible = false;
    if (audioSource) audioSource->SetEnabled(false);
}

void PanAudio::OnSetSound(engine::Component*, const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const bool* on = std::any_cast<bool>(&param);
    if (!on) {
        engine::Log::Warningf(
            "PanAudio on '{}': SetSound needs a bool (effects on) as its parameter; ignored",
            gameObject().name());
        return;
    }
    if (audioSource) audioSource->SetEnabled(*on);
}

}  // namespace game
