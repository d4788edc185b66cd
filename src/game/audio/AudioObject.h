#pragma once
// A level sound that plays while its object is on screen: becoming visible plays the source
// when effects are on (AudioManager::sfxVolume() equals 1), becoming invisible pauses it. While
// active it listens to EventID::PauseGame (pauses the source) and EventID::ContinueGame (plays
// it again when it is visible and effects are on).
#include <any>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class AudioObject : public engine::Component {
public:
    // The source to play; the AudioSource of the same object when left empty.
    engine::Ref<engine::AudioSource> audioSource;
    bool isVisible = false;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPauseGame(engine::Component* sender, const std::any& param);
    void OnContinueGame(engine::Component* sender, const std::any& param);
    void PlayIfEffectsOn();
};

}  // namespace game
