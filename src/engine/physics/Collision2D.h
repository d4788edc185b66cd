#pragma once
// What a collision call (Component::OnCollisionEnter2D/Stay2D/Exit2D) receives.
//
// Everything is seen from the receiving component's side: `collider` is the OTHER collider,
// `otherCollider` the receiver's own one. Contact normals point from the other collider toward
// the receiver, so a ball landing on the ground receives the normal (0, 1) and the ground receives
// (0, -1). An exit call carries no contact points.
//
// The object handed to a call is only valid during that call; keep a copy (copying takes the
// contact points along) or, better, the values you need. Trigger calls receive the other collider
// only: sensors have no contact points.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class ContactTracker;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    glm::vec2 point{0.0f, 0.0f};   // world point, midway between the two surfaces
    glm::vec2 normal{0.0f, 0.0f};  // unit, from the other collider toward the receiver
    float separation = 0.0f;       // negative while the shapes overlap
    float normalImpulse = 0.0f;    // what the solver applied at this point in the last step
    float tangentImpulse = 0.0f;
};

class Collision2D {
public:
    Collision2D() = default;
    Collision2D(const Collision2D& other);
    Collision2D& operator=(const Collision2D& other);

    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body (null for a static collider)
    // Linear velocity of the other body minus the receiver's. On enter it is measured when the
    // contact began, before the solver resolved it (the impact speed).
    glm::vec2 relativeVelocity{0.0f, 0.0f};

    // The other collider's object and transform.
    GameObject& gameObject() const;
    Transform& transform() const;

    // The contact points, gathered on first use.
    const std::vector<ContactPoint2D>& contacts() const;
    int contactCount() const { return static_cast<int>(contacts().size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts().at(static_cast<size_t>(i)); }

private:
    friend class ContactTracker;
    void Materialize() const;

    const ContactTracker* tracker_ = nullptr;  // set only while the call is being delivered
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    mutable bool gathered_ = true;
    mutable std::vector<ContactPoint2D> points_;
};

}  // namespace engine
