/*
 * Holds an on/off state, shows it by enabling a graphic and keeps a ToggleGroup informed. Apply
 * stores and shows a change before telling the group and then the listeners, so both find the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    RefreshGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    RefreshGraphic();
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const UiPointerData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.get();
    // A click cannot switch off the toggle that is on unless the group allows it; SetIsOn makes no
    // such check.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
