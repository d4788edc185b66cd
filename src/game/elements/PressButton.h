#pragma once
// What the level's pressure buttons share: the fire boy (tag "Player"), the ice girl
// ("PlayerIce") or a box ("box") inside the button's trigger area presses it, each tracked in its
// own flag (down1, down2, down3: set on every physics step while it overlaps, cleared when it
// leaves); the knob `nutbam` slides at 1 unit a second between `pos1nut` (up) and `pos2nut`
// (down); leaving sets `canSound` again. Where the flags live (shared by every button of a kind
// or the button's own) is the derived button's.
//
// The press is noted (ElementUse Pressed) once, when the button's flags go from all clear to
// any set.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class PressButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> nutbam, pos1nut, pos2nut;
    bool canSound = true;

    // The flag a collider's object presses: 1 the fire boy, 2 the ice girl, 3 a box, 0 none.
    static int PresserSlot(const engine::GameObject& o);
    // Plays a one-shot through the sound player when there is one.
    static void PlayShot(std::string_view name);

protected:
    // down1 .. down3 of this button (slot 1 .. 3).
    virtual bool& Flag(int slot) = 0;
    // Whether any of them was set when last looked at, for the noting of a press.
    virtual bool& WasDown() = 0;
    // The button's `down`.
    virtual bool& Down() = 0;

    void Awake() override;
    // A presser counts from the step it comes in: a snowball breaks on the button as it
    // enters and never stays.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // `down` := any flag set; notes the press when they were all clear the last time.
    bool ReadPressed();
    void SlideKnob(bool pressed);
    // The press sound: plays "pushbutton" and clears `canSound` when `canSound` is set and
    // `gate` stands more than 0.1 from `target`.
    void PressSound(const engine::GameObject* gate, const engine::GameObject* target);
    // Slides `object` a frame's step (1 unit a second) towards `target`.
    static void Slide(engine::GameObject* object, const engine::GameObject* target);
};

// A button with flags of its own, cleared when it wakes.
class OwnStateButton : public PressButton {
public:
    bool down = false, down1 = false, down2 = false, down3 = false;

protected:
    bool& Flag(int slot) override { return slot == 1 ? down1 : slot == 2 ? down2 : down3; }
    bool& WasDown() override { return wasDown_; }
    bool& Down() override { return down; }
    void Awake() override;

private:
    bool wasDown_ = false;
};

}  // namespace game
