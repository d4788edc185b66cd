#pragma once
// On a moving platform: an object tagged "Player" that starts touching the platform becomes its
// child, keeping its world pose, and is carried along; when the touch ends and that object is
// active, it is detached again (back to the scene root, keeping its world pose).
//
// Only an object the platform itself carries is detached: when the character has meanwhile
// become the child of another platform (it stepped from one onto the next, and the new touch
// began before the old one ended), the old platform's exit leaves it where it is.
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

namespace game {

class SetParent : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace game
