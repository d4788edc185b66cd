#pragma once
// On buttons and on the settings toggles. When created on an object with a button, every click
// of the button plays "button" through the sound player (none in the world: silence). When shown
// (enabled), a toggle that is not the vibration toggle shows the sound state: on means muted, i.e.
// the music volume (isMusic) or the effect volume is 0; with isAll it shows "IsMute" instead.
// Showing the state does not fire the toggle's onValueChanged: opening a screen changes no setting.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

class ButtonSound : public engine::Component {
public:
    static constexpr std::string_view kSound = "button";

    // The toggle to show the state on; the Toggle of the same object when left empty.
    engine::Ref<engine::Toggle> toggle;
    bool isMusic = false;
    bool isAll = false;
    bool isVibrate = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button_;
    int clickListener_ = 0;
};

}  // namespace game
