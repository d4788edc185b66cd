/*
 * Holds a collider's settings and passes changes on to the physics world while the collider is in
 * it. OnEnable registers the collider; physics_ is null outside the world, and setters then just
 * store their value. Trigger, offset and effector changes rebuild the shapes, while friction,
 * bounciness and density go through UpdateMaterial. The geometry queries read the built fixtures,
 * and the touch queries ask the world's contact tracker.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Collider2D::~Collider2D() {
    // The derived part is already destroyed here, so nothing reached from this call may use
    // BuildShapes or typeName, which are pure virtual at this level.
    if (physics_) physics_->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    world().physics().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this, true);
}

void Collider2D::ShapeChanged() {
    if (physics_) physics_->RebuildCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Errorf("{} on '{}': the offset must be finite numbers; it was not changed", typeName(),
                    gameObject().name());
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    // Negative numbers and NaN fail the first test, infinity the second; the old value stays in
    // place.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        Log::Errorf("{} on '{}': the friction {} must be 0 or more; it was not changed", typeName(),
                    gameObject().name(), friction);
        return;
    }
    friction_ = friction;
    if (physics_) physics_->UpdateMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness) {
    if (!(bounciness >= 0.0f) || !std::isfinite(bounciness)) {
        Log::Errorf("{} on '{}': the bounciness {} must be 0 or more; it was not changed",
                    typeName(), gameObject().name(), bounciness);
        return;
    }
    bounciness_ = bounciness;
    if (physics_) physics_->UpdateMaterial(*this);
}

void Collider2D::SetDensity(float density) {
    if (!(density >= 0.0f) || !std::isfinite(density)) {
        Log::Errorf("{} on '{}': the density {} must be 0 or more; it was not changed", typeName(),
                    gameObject().name(), density);
        return;
    }
    density_ = density;
    if (physics_) physics_->UpdateMaterial(*this);
}

void Collider2D::SetUsedByEffector(bool used) {
    if (usedByEffector_ == used) return;
    usedByEffector_ = used;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // In the world the recorded body is the answer, null meaning a static body of its own. Outside
    // it the object hierarchy is searched instead.
    if (physics_) return attached_;
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) return {transform().position(), {0.0f, 0.0f}};
    // Start inverted, so the first shape's box replaces both corners.
    b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        b2AABB box;
        // Child 0 covers the whole of a circle, polygon or edge; a chain shape would have one
        // child per segment.
        shape->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // Box2D pads polygons and edges with its skin; the collider's own extent is without it.
        if (shape->GetType() != b2Shape::e_circle) {
            // With Box2D's default skin of 0.01, a box from 0 to 1 is reported as -0.01 to 1.01
            // and cut back to 0 to 1.
            b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
            box.lowerBound += skin;
            box.upperBound -= skin;
        }
        lo = b2Min(lo, box.lowerBound);
        hi = b2Max(hi, box.upperBound);
    }
    return Bounds2D::FromMinMax({lo.x, lo.y}, {hi.x, hi.y});
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    // With no fixtures any_of gives false, so a collider without shapes contains no point.
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) {
        return PhysicsWorld::FixtureContainsPoint(*f, point);
    });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return physics_ && physics_->contacts().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(std::uint32_t layerMask) const {
    return physics_ && physics_->contacts().IsTouchingLayers(*this, layerMask);
}

}  // namespace engine
