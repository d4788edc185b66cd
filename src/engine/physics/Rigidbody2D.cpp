/*
 * Keeps a body's settings in the component and mirrors them into its Box2D body while there is
 * one. A setter as a rule stores its value and hands a small function to WithBody, which runs it
 * at once or, when Box2D is locked, after the step. Changes of type and of simulation go through
 * PhysicsWorld instead, and MovePosition and MoveRotation only leave a target for the next step.
 * Getters of motion and pose read the live body and fall back to the stored value or the transform
 * without one.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <utility>

#include <box2d/b2_body.h>
#include <glm/trigonometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

b2Vec2 B2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 G(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The false turns off the reattaching that RemoveBody does by default and that OnDisable asks
    // for.
    if (physics_) physics_->RemoveBody(*this, false);
}

void Rigidbody2D::OnEnable() {
    world().physics().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

// Returns true when the caller must stop. A NaN or infinity let into Box2D would spread through
// the solver to the bodies this one touches.
bool Rigidbody2D::Rejects(glm::vec2 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return false;
    Log::Errorf("Rigidbody2D on '{}': {} must be finite numbers; it was not changed",
                gameObject().name(), what);
    return true;
}

bool Rigidbody2D::Rejects(float v, const char* what) const {
    if (std::isfinite(v)) return false;
    Log::Errorf("Rigidbody2D on '{}': {} must be a finite number; it was not changed",
                gameObject().name(), what);
    return true;
}

// Runs fn(rb, body) now, or after the step while Box2D is locked (the component may be gone by
// then: the queued call checks). fn must not use `this`.
template <class Fn>
void Rigidbody2D::WithBody(Fn&& fn) {
    // Without a body the function is dropped: a setting survives in its field, but a force or
    // impulse is lost.
    if (!body_) return;
    if (!physics_->locked()) {
        fn(*this, body_);
        return;
    }
    Ref<Rigidbody2D> self(this);
    physics_->RunOrQueue([self, fn = std::forward<Fn>(fn)]() mutable {
        // The body is looked up again when the queue runs, since it may have been destroyed or
        // replaced after the call was queued.
        if (Rigidbody2D* rb = self.get(); rb && rb->body_) fn(*rb, rb->body_);
    });
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    // Retype is given only the component, so the new type has to be in place before the call.
    type_ = type;
    if (physics_) physics_->Retype(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (Rejects(scale, "the gravity scale")) return;
    gravityScale_ = scale;
    WithBody([](Rigidbody2D& rb, b2Body* b) {
        b->SetGravityScale(rb.gravityScale_);
        // Box2D does not wake a body when its gravity scale changes, and a sleeping one would hang
        // where it is.
        b->SetAwake(true);
    });
}

float Rigidbody2D::mass() const {
    // Box2D gives static and kinematic bodies a mass of zero, so for them the stored mass is
    // reported.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Errorf("Rigidbody2D on '{}': the mass {} must be more than 0; it was not changed",
                    gameObject().name(), mass);
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    WithBody([](Rigidbody2D& rb, b2Body* b) {
        if (b->GetType() != b2_dynamicBody) return;
        // Starts again from the shapes' densities, so that repeated calls do not scale an already
        // scaled result. With automatic mass this is the final answer.
        b->ResetMassData();
        if (rb.useAutoMass_) return;
        b2MassData md;
        b->GetMassData(&md);
        if (md.mass > 0.0f) {
            // Inertia grows in proportion to mass while the shapes stay the same: if they give
            // mass 4 and inertia 2 and mass_ is 1, k is 0.25 and the inertia becomes 0.5. The
            // centre of mass does not move.
            const float k = rb.mass_ / md.mass;
            md.mass = rb.mass_;
            md.I *= k;
        } else {
            // With no shape mass to scale, the whole mass sits at the body's origin. Zero inertia
            // means that torque cannot turn the body.
            md.mass = rb.mass_;
            md.center.SetZero();
            md.I = 0.0f;
        }
        // Box2D takes the inertia about the origin and asserts that it stays positive about the
        // centre; with shapes far from the origin rounding can break that: no rotation then.
        if (md.I > 0.0f && !(md.I - md.mass * b2Dot(md.center, md.center) > 1e-6f * md.I))
            md.I = 0.0f;
        b->SetMassData(&md);
    });
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? G(body_->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() : 0.0f;
}

glm::vec2 Rigidbody2D::velocity() const {
    // A velocity set while Box2D is locked does not show here until the queued change has run.
    return body_ ? G(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (Rejects(v, "the velocity")) return;
    velocity_ = v;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetLinearVelocity(B2(rb.velocity_)); });
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (Rejects(degreesPerSecond, "the angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    WithBody([](Rigidbody2D& rb, b2Body* b) {
        b->SetAngularVelocity(glm::radians(rb.angularVelocity_));
    });
}

glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 worldPoint) const {
    // The body's answer includes its turning; the fallback is the same for every point.
    return body_ ? G(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : velocity_;
}

void Rigidbody2D::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Errorf("Rigidbody2D on '{}': the drag {} must be 0 or more; it was not changed",
                    gameObject().name(), drag);
        return;
    }
    drag_ = drag;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetLinearDamping(rb.drag_); });
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Errorf(
            "Rigidbody2D on '{}': the angular drag {} must be 0 or more; it was not changed",
            gameObject().name(), drag);
        return;
    }
    angularDrag_ = drag;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetAngularDamping(rb.angularDrag_); });
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetFixedRotation(rb.fixedRotation_); });
    // Box2D recomputes the mass from the shapes when the fixed rotation flag changes, which would
    // lose the mass set here; this puts it back.
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetBullet(rb.continuous_); });
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (physics_) physics_->SetSimulated(*this);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    WithBody([](Rigidbody2D& rb, b2Body* b) { b->SetSleepingAllowed(rb.sleepingAllowed_); });
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (Rejects(force, "the force")) return;
    WithBody([force, mode](Rigidbody2D&, b2Body* b) {
        // An impulse changes the velocity by impulse / mass at once: 6 on a mass of 2 adds 3 units
        // per second. The same number as a force adds 3 per second squared, so only 0.06 over a
        // step of 0.02 seconds. Box2D ignores both on bodies that are not dynamic.
        if (mode == ForceMode2D::Impulse)
            b->ApplyLinearImpulseToCenter(B2(force), true);
        else
            b->ApplyForceToCenter(B2(force), true);
    });
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (Rejects(force, "the force") || Rejects(worldPoint, "the point")) return;
    WithBody([force, worldPoint, mode](Rigidbody2D&, b2Body* b) {
        // Away from the centre of mass this also turns the body: a push of (0, 3) at a point 2
        // units to the right of the centre gives a torque of 6, counter-clockwise.
        if (mode == ForceMode2D::Impulse)
            b->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
        else
            b->ApplyForce(B2(force), B2(worldPoint), true);
    });
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Rejects(torque, "the torque")) return;
    WithBody([torque, mode](Rigidbody2D&, b2Body* b) {
        if (mode == ForceMode2D::Impulse)
            b->ApplyAngularImpulse(torque, true);
        else
            b->ApplyTorque(torque, true);
    });
}

void Rigidbody2D::MovePosition(glm::vec2 worldPosition) {
    if (Rejects(worldPosition, "the position to move to") || !body_) return;
    // Only a note for the next step, so it needs no wait while Box2D is locked. A later call
    // before that step replaces the target.
    movePosition_ = B2(worldPosition);
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
    if (Rejects(worldDegrees, "the rotation to move to") || !body_) return;
    moveAngle_ = glm::radians(worldDegrees);
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? G(body_->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
    return body_ ? glm::degrees(body_->GetAngle()) : transform().rotation();
}

void Rigidbody2D::SetPosition(glm::vec2 worldPosition) {
    if (Rejects(worldPosition, "the position")) return;
    if (!body_) {
        transform().SetPosition(worldPosition);
        return;
    }
    WithBody([worldPosition](Rigidbody2D& rb, b2Body* b) {
        b->SetTransform(B2(worldPosition), b->GetAngle());
        b->SetAwake(true);
        // Written inside the function, so that a queued jump moves body and transform together.
        Transform& t = rb.transform();
        t.SetPosition(worldPosition);
        // Must come after the transform is written: it marks this version as already followed.
        // Otherwise the next step would take the jump for a move made by code and make the body
        // follow it again.
        rb.syncedVersion_ = t.worldVersion();
        rb.lastPosition_ = b->GetPosition();
        // An older target would pull the body away from where it has just been put. A pending
        // MoveRotation is kept.
        rb.movePosition_.reset();
    });
}

void Rigidbody2D::SetRotation(float worldDegrees) {
    if (Rejects(worldDegrees, "the rotation")) return;
    if (!body_) {
        transform().SetRotation(worldDegrees);
        return;
    }
    WithBody([worldDegrees](Rigidbody2D& rb, b2Body* b) {
        b->SetTransform(b->GetPosition(), glm::radians(worldDegrees));
        b->SetAwake(true);
        Transform& t = rb.transform();
        t.SetRotation(worldDegrees);
        rb.syncedVersion_ = t.worldVersion();
        rb.lastAngle_ = b->GetAngle();
        // The counterpart of SetPosition: the pending angle is dropped and a pending MovePosition
        // stays.
        rb.moveAngle_.reset();
    });
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocity and the gathered forces of a body put to sleep, so WakeUp
    // does not resume its motion.
    WithBody([](Rigidbody2D&, b2Body* b) { b->SetAwake(false); });
}

void Rigidbody2D::WakeUp() {
    WithBody([](Rigidbody2D&, b2Body* b) { b->SetAwake(true); });
}

bool Rigidbody2D::IsAwake() const {
    // A component without a body counts as asleep, so IsSleeping is true for it.
    return body_ && body_->IsAwake();
}

}  // namespace engine
