/*
 * Runs the press logic, the turning and the knob slide of the button in a single frame update.
 */
#include "game/elements/RotateItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void RotateItem::Update() {
    const bool pressed = ReadPressed();
    // Overwritten every frame, so a value set from outside does not last; the rate comes from
    // kTurnSpeed.
    speed = pressed ? kTurnSpeed : 0.0f;
    if (pressed) {
        if (canSound) {
            canSound = false;
            PlayShot("pushbutton");
        }
        if (mainObj) {
            engine::Transform& turned = mainObj->transform();
            turned.SetRotation(turned.rotation() + speed * engine::Time::deltaTime());
        }
    }
    SlideKnob(pressed);
}

}  // namespace game
