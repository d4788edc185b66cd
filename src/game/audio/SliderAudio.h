#pragma once
// A volume slider: when shown (enabled) it takes the stored music volume (isMusic) or effect
// volume, without firing its onValueChanged.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"

namespace game {

class SliderAudio : public engine::Component {
public:
    // The slider to set; the Slider of the same object when left empty.
    engine::Ref<engine::Slider> slider;
    bool isMusic = false;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
