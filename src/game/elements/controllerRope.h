#pragma once
// The shared-state pressure button: its pressed flags are statics shared by every
// controllerRope of the level, so all of them act as one button. Pressed, it slides its gate
// `Rope` to `pos2` (and an optional second gate `Rope2` to `pos2_2`) and its knob down, at 1
// unit a second; released (no character and no box on any of them) the gates go back to `pos1`
// / `pos1_2`. The press sounds "pushbutton" once per arrival, and not when the gate already sits
// within 0.1 of `pos2`. The statics are cleared when a button wakes and by LevelState::Reset.
#include "engine/scene/Object.h"
#include "game/elements/PressButton.h"

namespace game {

// A button of shared state with one or two gates: the markers are detached when it wakes, and
// each frame the gates and the knob slide towards the pressed or the rest markers.
class SharedGateButton : public PressButton {
public:
    engine::Ref<engine::GameObject> Rope, pos1, pos2;
    engine::Ref<engine::GameObject> Rope2, pos1_2, pos2_2;

protected:
    void Awake() override;
    void Update() override;
    // Whether a press sounds.
    virtual bool Sounds() const = 0;
};

// The flags of one group of shared buttons: statics of the group's own class, so each class
// is a group of its own.
template <class Group>
class SharedButtonGroup : public SharedGateButton {
public:
    static inline bool down = false, down1 = false, down2 = false, down3 = false;

    // Clears the shared flags (a button of the group wakes, LevelState::Reset).
    static void ClearShared() {
        down = down1 = down2 = down3 = false;
        wasDown_ = false;
    }

protected:
    bool& Flag(int slot) override { return slot == 1 ? down1 : slot == 2 ? down2 : down3; }
    bool& WasDown() override { return wasDown_; }
    bool& Down() override { return down; }
    void Awake() override {
        SharedGateButton::Awake();
        ClearShared();
    }

private:
    static inline bool wasDown_ = false;
};

class controllerRope : public SharedButtonGroup<controllerRope> {
protected:
    bool Sounds() const override { return true; }
};

}  // namespace game
