/*
 * Turns trigger contacts into a pressed state, a sliding knob and a press sound. Contacts set or
 * clear one flag per kind of presser, in storage the derived button supplies; ReadPressed then
 * folds the flags into one state and notes the moment it begins.
 */
#include "game/elements/PressButton.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/elements/ElementUse.h"
#include "game/elements/Slide.h"

namespace game {

int PressButton::PresserSlot(const engine::GameObject& o) {
    if (o.CompareTag("Player")) return 1;
    if (o.CompareTag("PlayerIce")) return 2;
    if (o.CompareTag("box")) return 3;
    return 0;
}

void PressButton::PlayShot(std::string_view name) {
    if (AudioManager::HasLiveInstance()) AudioManager::Instance().Shot(name);
}

void PressButton::Awake() {
    // Detached so that the knob's two end positions stay put while things move.
    DetachMarker(pos1nut);
    DetachMarker(pos2nut);
}

void OwnStateButton::Awake() {
    PressButton::Awake();
    down = down1 = down2 = down3 = false;
    wasDown_ = false;
}

void PressButton::OnTriggerEnter2D(engine::Collider2D& other) {
    OnTriggerStay2D(other);
}

void PressButton::OnTriggerStay2D(engine::Collider2D& other) {
    // A flag stands for a kind, not a single object: if one of two boxes leaves, flag 3 clears
    // until the other's next stay call sets it again.
    if (const int slot = PresserSlot(other.gameObject())) Flag(slot) = true;
}

void PressButton::OnTriggerExit2D(engine::Collider2D& other) {
    if (const int slot = PresserSlot(other.gameObject())) {
        Flag(slot) = false;
        canSound = true;
    }
}

bool PressButton::ReadPressed() {
    const bool pressed = Flag(1) || Flag(2) || Flag(3);
    // Must compare with WasDown before the next line overwrites it, or no press would be noted. A
    // second presser joining a held button notes nothing.
    if (pressed && !WasDown()) ElementUse::Note(ElementUse::Kind::Pressed, gameObject().name());
    WasDown() = pressed;
    Down() = pressed;
    return pressed;
}

void PressButton::Slide(engine::GameObject* object, const engine::GameObject* target) {
    SlideTowards(object, target, engine::Time::deltaTime());
}

void PressButton::SlideKnob(bool pressed) {
    Slide(nutbam.get(), pressed ? pos2nut.get() : pos1nut.get());
}

void PressButton::PressSound(const engine::GameObject* gate, const engine::GameObject* target) {
    // canSound works as a latch: it is cleared on playing and set again when a presser leaves, so
    // calling this every frame gives one sound. A gate already within 0.1 of its target stays
    // silent and leaves the latch set.
    if (!canSound || !gate || !target) return;
    if (glm::distance(gate->transform().position(), target->transform().position()) <= 0.1f) return;
    canSound = false;
    PlayShot("pushbutton");
}

}  // namespace game
