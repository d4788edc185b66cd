#pragma once
// The turning button: while a character or a box stands on it, it turns `mainObj` (a mirror, a
// gear) about its own centre at `speed` = 50 degrees a second, counter-clockwise, and holds its
// knob down; released, the object stays where it turned to and the knob rises. A press sounds
// "pushbutton" once per arrival.
#include "engine/scene/Object.h"
#include "game/elements/PressButton.h"

namespace game {

class RotateItem : public OwnStateButton {
public:
    static constexpr float kTurnSpeed = 50.0f;

    engine::Ref<engine::GameObject> mainObj;
    float speed = 0.0f;

protected:
    void Update() override;
};

}  // namespace game
