#pragma once
// An on/off switch. A click flips isOn (unless it is the one that is on in a group that does
// not allow switching off); onValueChanged(isOn) fires on every change. `graphic` (a check
// mark) is enabled while on.
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies on a change
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(const UiPointerData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);
    void RefreshGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
