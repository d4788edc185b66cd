#include "game/elements/phanLuc.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/elements/ElementUse.h"
#include "game/elements/HazardRules.h"

namespace game {

void phanLuc::Lift(engine::Collider2D& other) {
    if (engine::Rigidbody2D* body = other.attachedRigidbody()) body->SetVelocity({0.0f, kRise});
}

void phanLuc::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsCharacter(other) && other.attachedRigidbody())
        ElementUse::Note(ElementUse::Kind::Ridden, gameObject().name());
    Lift(other);
}

void phanLuc::OnTriggerStay2D(engine::Collider2D& other) {
    Lift(other);
}

}  // namespace game
