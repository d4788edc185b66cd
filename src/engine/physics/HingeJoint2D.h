#pragma once
// A hinge between the Rigidbody2D of its object and another body, or a fixed point of the
// world: the two anchors are held together and the bodies turn freely about them (a chain
// link, a door on its pin, a bridge plank).
//
//   anchor           the hinge point on this object's body, in its local coordinates.
//   connectedBody    the other body; empty: the hinge is pinned to the world.
//   connectedAnchor  the hinge point on the connected body (its local coordinates), or the
//                    world point of the pin when there is no connected body.
//
// The joint is made on the first physics step at which the component is enabled and both
// bodies are in the physics world, and undone when the component is disabled or destroyed.
// When either body leaves the physics world the joint goes with it and is made again once both
// are back; a hinge made to a body that is later destroyed stays undone (it never becomes a
// world pin). Set the fields before that first step; later changes take effect the next time
// the joint is made.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    glm::vec2 anchor{0.0f};
    glm::vec2 connectedAnchor{0.0f};

    // Whether the joint holds the bodies now.
    bool jointed() const;

protected:
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void TryJoin();
    void Unjoin();

    b2Joint* joint_ = nullptr;
    b2Body* pin_ = nullptr;  // the static body of a world pin
    bool joinedToBody_ = false;
};

}  // namespace engine
