#pragma once
// A level sound source switched by the effect setting: while its object is on screen the source
// is enabled only when effects are on (AudioManager::sfxVolume() equals 1); off screen it is
// disabled. While active, EventID::SetSound (a bool: effects on) enables or disables it.
// An enabled source plays its clip when it is set to play on enabling (looping level sounds).
#include <any>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class PanAudio : public engine::Component {
public:
    // The source to switch; the AudioSource of the same object when left empty.
    engine::Ref<engine::AudioSource> audioSource;
    bool isVisible = false;  // kept for the scenes; nothing reads it

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSetSound(engine::Component* sender, const std::any& param);
};

}  // namespace game
