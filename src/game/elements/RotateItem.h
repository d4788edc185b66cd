#pragma once
// The turning button: while a character or a box stands on it, it turns `mainObj` (a mirror, a
// gear) about its own centre at `speed` = 50 degrees a second, counter-clockwise, and holds its
// knob down; released, the object stays where it turned to and the knob rises. A press sounds
// "pushbutton" once per arrival.
#include "engine/scene/Object.h"
#include "game/elements/PressButton.h"

namespace game {

class RotateItem : public PressButton {
public:
    static constexpr float kTurnSpeed = 50.0f;

    engine::Ref<engine::GameObject> mainObj;
    bool down = false, down1 = false, down2 = false, down3 = false;
    float speed = 0.0f;

protected:
    bool& Flag(int slot) override;
    bool& WasDown() override { return wasDown_; }
    bool& Down() override { return down; }
    void Awake() override;
    void Update() override;

private:
    bool wasDown_ = false;
};

}  // namespace game
