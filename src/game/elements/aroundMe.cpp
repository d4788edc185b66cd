/*
 * Moves a blade between two markers or spins it in place, and puts it back at one marker on a
 * revive.
 */
#include "game/elements/aroundMe.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/elements/Slide.h"

namespace game {

void aroundMe::Awake() {
    DetachMarker(pos1);
    DetachMarker(pos2);
    if (pos1) pos = pos1;
}

void aroundMe::OnEnable() {
    EventDispatcher::RegisterListener(this, EventID::RevivePlayer, &aroundMe::OnRevive);
}

void aroundMe::OnDisable() {
    if (EventDispatcher::HasListener(EventID::RevivePlayer))
        EventDispatcher::RemoveListener(this, EventID::RevivePlayer, &aroundMe::OnRevive);
}

void aroundMe::Update() {
    if (pos1) {
        // A true result means the blade has arrived, and only then does the target change ends.
        if (SlideTowards(&gameObject(), pos.get(), speed * engine::Time::deltaTime()))
            pos = pos.get() == pos1.get() ? pos2 : pos1;
        return;
    }
    transform().SetLocalRotation(transform().localRotation() + static_cast<float>(z));
}

void aroundMe::OnRevive(engine::Component*, const std::any&) {
    // `pos` is left alone, so the blade carries on towards the end it was heading for.
    if (pos2) transform().SetPosition(pos2->transform().position());
}

}  // namespace game
