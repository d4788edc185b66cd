#pragma once
// Hides the banner ad while its panel is open: the panel opening (this component enabled)
// hides the banner; the panel closing (disabled) asks the facade to show it again, at the top
// when showTopAfterDisabled, else at the bottom.
//
// A panel that goes away with its scene (destroyed, not closed) shows nothing: the scene change
// hides the banner and the next scene decides. Without a running facade it asks nothing.
#include "engine/scene/Component.h"

namespace game {

class CheckPanelBannerAds : public engine::Component {
public:
    bool showTopAfterDisabled = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
