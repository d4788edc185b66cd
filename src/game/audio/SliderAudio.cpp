/*
 * Copies the stored volume into a slider on enabling; Awake has to find the slider first, or
 * OnEnable leaves it untouched.
 */
#include "game/audio/SliderAudio.h"

#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"

namespace game {

void SliderAudio::Awake() {
    if (!slider) slider = gameObject().GetComponent<engine::Slider>();
}

void SliderAudio::OnEnable() {
    if (!slider) return;
    slider->SetValueWithoutNotify(isMusic ? AudioManager::musicVolume()
                                          : AudioManager::sfxVolume());
}

}  // namespace game
