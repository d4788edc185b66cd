#pragma once
// The platform back key on a button: placed on a button's object, it clicks that button once
// in every frame in which the engine button "Back" went down (Escape on the keyboard, B on a
// gamepad). Like any component it does nothing while its object is inactive, so only the
// back buttons of the panels on screen answer. The click is the button's onClick, invoked
// directly.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace game {

class AndroidBackButton : public engine::Component {
public:
    static constexpr const char* kBackButton = "Back";
    engine::Ref<engine::Button> button;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
