#pragma once
// An on-screen button: while a pointer holds it, it holds the named button (buttonName, e.g.
// "Jump" or "Swap") and contributes axisValue to the named axis (axisName, e.g. "Horizontal"
// -1 for the left pad, +1 for the right pad, or "Jump" 1). Either name may be empty. It stays
// held until that pointer is released, wherever it is.
#include <string>

#include "engine/ui/OnScreenControl.h"

namespace engine {

class OnScreenButton : public OnScreenControl {
public:
    std::string buttonName;
    std::string axisName;
    float axisValue = 1.0f;

    bool held() const { return heldBy_ >= 0; }

    void Contribute(OnScreenHeld& held) const override;
    void Release() override;
    void OnPointerDown(const UiPointerData& data) override;
    void OnPointerUp(const UiPointerData& data) override;

private:
    int heldBy_ = -1;
};

}  // namespace engine
