/*
 * Gathers a collision's contact points from the tracker on first request and makes copies
 * independent of it. The tracker, slot and generation identify the contact to read; Materialize
 * uses them at most once, and later calls return the stored points.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collision2D::Collision2D(const Collision2D& other) {
    *this = other;
}

Collision2D& Collision2D::operator=(const Collision2D& other) {
    if (this == &other) return *this;
    // Make the source gather its points first: the copy drops the tracker and could not fetch them
    // later.
    other.Materialize();
    collider = other.collider;
    otherCollider = other.otherCollider;
    rigidbody = other.rigidbody;
    otherRigidbody = other.otherRigidbody;
    relativeVelocity = other.relativeVelocity;
    points_ = other.points_;
    gathered_ = true;
    tracker_ = nullptr;  // a copy owns its points
    return *this;
}

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    Materialize();
    return points_;
}

void Collision2D::Materialize() const {
    if (gathered_) return;
    gathered_ = true;
    points_.clear();
    // Without a tracker the list stays empty.
    if (tracker_) tracker_->GatherPoints(slot_, generation_, otherCollider, points_);
}

}  // namespace engine
