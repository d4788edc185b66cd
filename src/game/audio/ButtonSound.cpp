/*
 * Adds the click sound to a button and makes a settings toggle mirror the stored sound state.
 * Awake finds both parts on the object, and OnEnable refreshes the toggle at each showing.
 */
#include "game/audio/ButtonSound.h"

#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"

namespace game {

void ButtonSound::Awake() {
    if (!toggle) toggle = gameObject().GetComponent<engine::Toggle>();
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) {
        button_ = b;
        clickListener_ = b->onClick.AddListener([this] {
            // The sound player of the run; a screen shown without one (a test, a tool) is silent.
            if (AudioManager::HasLiveInstance())
                AudioManager::Instance().Shot(kSound);
            else if (auto* player = world().FindObjectOfType<AudioManager>())
                player->Shot(kSound);
        });
    }
}

void ButtonSound::OnEnable() {
    if (!toggle || isVibrate) return;
    // isAll wins over isMusic when both are set, and with neither the effect volume decides.
    bool muted = isAll     ? AudioManager::IsMute()
                 : isMusic ? AudioManager::musicVolume() == 0.0f
                           : AudioManager::sfxVolume() == 0.0f;
    toggle->SetIsOnWithoutNotify(muted);
}

void ButtonSound::OnDestroy() {
    // The reference is tested because the button may already be gone when this component is
    // destroyed.
    if (button_ && clickListener_) button_->onClick.RemoveListener(clickListener_);
}

}  // namespace game
