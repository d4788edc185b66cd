#pragma once
// Toggles that belong together: turning one on turns the others off. Without allowSwitchOff
// the one that is on cannot be clicked off (a radio group).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Called by Toggle::SetGroup.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other member off (with their onValueChanged).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    // The first member that is on (nullptr: none).
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
