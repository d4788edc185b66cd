#pragma once
// Base of the on-screen controls (direction pads, jump and swap buttons, joystick): widgets
// whose state feeds the virtual input through OnScreenInput. A control that is deactivated,
// disabled or released by Input::ReleaseAll lets go; after a release it stays released until
// a pointer presses it again.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// What the on-screen controls hold in one frame: axes summed by name, buttons held by any
// control. Cleared and filled again every frame, it keeps its storage, so a steady frame
// allocates nothing (a frame has a handful of names).
class OnScreenHeld {
public:
    void AddAxis(const std::string& name, float value);
    void Hold(const std::string& name);
    void Clear() { axisCount_ = buttonCount_ = 0; }
    template <class Fn>  // fn(name, summed value)
    void ForEachAxis(Fn&& fn) const {
        for (std::size_t i = 0; i < axisCount_; i++)
            fn(axes_[i].first, axes_[i].second);
    }
    template <class Fn>  // fn(name)
    void ForEachButton(Fn&& fn) const {
        for (std::size_t i = 0; i < buttonCount_; i++)
            fn(buttons_[i]);
    }

private:
    std::vector<std::pair<std::string, float>> axes_;
    std::vector<std::string> buttons_;
    std::size_t axisCount_ = 0, buttonCount_ = 0;
};

class OnScreenControl : public Selectable {
public:
    // Adds this control's values: axes are summed over all controls (then clamped to -1..1),
    // buttons are held when any control holds them.
    virtual void Contribute(OnScreenHeld& held) const = 0;
    // Lets go of everything it holds.
    virtual void Release() = 0;
    bool navigable() const override { return false; }

protected:
    void OnDisable() override {
        Release();
        Selectable::OnDisable();
    }
};

}  // namespace engine
