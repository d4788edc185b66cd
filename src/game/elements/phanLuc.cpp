/*
 * Sets a fixed upward velocity on bodies in a trigger area and notes each character's rides. Enter
 * and stay both go through Lift, which records the time of every character's last lift in riders_.
 */
#include "game/elements/phanLuc.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/ElementUse.h"
#include "game/elements/HazardRules.h"

namespace game {

void phanLuc::Lift(engine::Collider2D& other, bool entering) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    body->SetVelocity({0.0f, kRise});
    if (!IsCharacter(other)) return;
    const double now = engine::Time::time();
    auto rider = std::find_if(riders_.begin(), riders_.end(),
                              [&](const Rider& r) { return r.who.get() == &other.gameObject(); });
    if (rider == riders_.end()) {
        // A time far in the past makes a newcomer's first entry count as a new ride.
        riders_.push_back({&other.gameObject(), -1e9});
        rider = riders_.end() - 1;
    }
    // After a last lift at 10.0, entering at 10.6 continues the ride, while entering at 11.5
    // starts another.
    if (entering && now - rider->lastLift > kSameRide)
        ElementUse::Note(ElementUse::Kind::Ridden, gameObject().name());
    rider->lastLift = now;
}

void phanLuc::OnTriggerEnter2D(engine::Collider2D& other) {
    Lift(other, true);
}

void phanLuc::OnTriggerStay2D(engine::Collider2D& other) {
    Lift(other, false);
}

}  // namespace game
