#pragma once
// Base of the on-screen controls (direction pads, jump and swap buttons, joystick): widgets
// whose state feeds the virtual input through OnScreenInput. A control that is deactivated,
// disabled or released by Input::ReleaseAll lets go; after a release it stays released until
// a pointer presses it again.
#include <map>
#include <set>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class OnScreenControl : public Selectable {
public:
    // Adds this control's values: axes are summed over all controls (then clamped to -1..1),
    // buttons are held when any control holds them.
    virtual void Contribute(std::map<std::string, float>& axes,
                            std::set<std::string>& buttons) const = 0;
    // Lets go of everything it holds.
    virtual void Release() = 0;

protected:
    void OnDisable() override {
        Release();
        Selectable::OnDisable();
    }
};

}  // namespace engine
