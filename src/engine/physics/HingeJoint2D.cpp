#include "engine/physics/HingeJoint2D.h"

#include <cstdint>

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

bool HingeJoint2D::jointed() const {
    if (!joint_) return false;
    // Box2D destroys the joints of a body it destroys: only a joint still in the world's list,
    // made by this component and holding this object's body, is ours.
    const auto* own = gameObject().GetComponent<Rigidbody2D>();
    for (b2Joint* j = world().physics().box2d().GetJointList(); j; j = j->GetNext())
        if (j == joint_)
            return j->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(this) && own &&
                   j->GetBodyA() == own->body();
    return false;
}

void HingeJoint2D::OnDisable() {
    Unjoin();
}

void HingeJoint2D::FixedUpdate() {
    if (!jointed()) TryJoin();
}

void HingeJoint2D::TryJoin() {
    PhysicsWorld& physics = world().physics();
    if (physics.locked()) return;  // the next step
    Unjoin();
    auto* own = gameObject().GetComponent<Rigidbody2D>();
    if (!own || !own->body()) return;
    b2World& b2 = physics.box2d();
    b2Body* other = nullptr;
    b2Vec2 otherAnchor(connectedAnchor.x, connectedAnchor.y);
    if (connectedBody || joinedToBody_) {
        // A hinge once made to a body never turns into a world pin when that body goes.
        if (!connectedBody) return;
        joinedToBody_ = true;
        other = connectedBody->body();
        if (!other || other == own->body()) return;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = otherAnchor;
        pin_ = b2.CreateBody(&def);
        other = pin_;
        otherAnchor.SetZero();
    }
    b2RevoluteJointDef def;
    def.bodyA = own->body();
    def.bodyB = other;
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB = otherAnchor;
    def.referenceAngle = other->GetAngle() - own->body()->GetAngle();
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    joint_ = b2.CreateJoint(&def);
}

void HingeJoint2D::Unjoin() {
    PhysicsWorld& physics = world().physics();
    if (physics.locked()) return;
    b2World& b2 = physics.box2d();
    if (jointed()) b2.DestroyJoint(joint_);
    joint_ = nullptr;
    if (pin_) b2.DestroyBody(pin_);
    pin_ = nullptr;
}

}  // namespace engine
