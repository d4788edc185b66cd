/*
 * Keeps the member list behind Toggle::SetGroup as references that can turn null, so queries go
 * through toggles(), which passes on just the live ones in registration order.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t == &toggle) return;
    toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Null references are dropped in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

// Loops over the copy toggles() returns, so listeners that register or unregister members leave
// this loop's list alone.
void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

}  // namespace engine
