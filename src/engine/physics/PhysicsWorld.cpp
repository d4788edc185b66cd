/*
 * Simulates a scene's bodies and colliders with Box2D and answers ray and overlap queries on them.
 * In Step, transform changes and the motion of carrying bodies become velocities or jumps, shapes
 * that no longer fit are rebuilt, Box2D steps, and the borrowed velocities are taken off before
 * queued changes, transforms and contacts are dealt with. Adding, removing and rebuilding
 * colliders all go through Attach and Detach. Changes asked for while Box2D is locked wait in
 * queued_ until its step is over. Fixtures carry their collider in their user data, which is how
 * callbacks and queries find it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

b2Vec2 B2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 G(b2Vec2 v) {
    return {v.x, v.y};
}
bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Into (-pi, pi].
float WrapAngle(float a) {
    // The remainder lies in [-pi, pi], so 270 degrees becomes -90; the next line moves -pi to pi
    // so that a half turn has one form.
    a = std::remainder(a, 2.0f * kPi);
    return a <= -kPi ? a + 2.0f * kPi : a;
}

struct Pose {
    glm::vec2 p;
    float angle;  // radians
};

Pose PoseOf(const Transform& t) {
    return {t.position(), glm::radians(t.rotation())};
}

// World -> frame of the pose.
glm::mat3 InversePoseMatrix(const Pose& pose) {
    // The inverse of a rotation is its transpose, and glm takes the values column by column. For a
    // pose at (2, 0) turned 90 degrees, c = 0, s = 1 and the translation is (0, 2), so the world
    // point (2, 1) maps to (1, 0): one unit along the body's own x axis.
    float c = std::cos(pose.angle), s = std::sin(pose.angle);
    float tx = -(c * pose.p.x + s * pose.p.y);
    float ty = -(-s * pose.p.x + c * pose.p.y);
    return glm::mat3(c, -s, 0.0f, s, c, 0.0f, tx, ty, 1.0f);
}

// Skips the bottom row, which is 0, 0, 1 in these 2D transforms. The tolerance grows with the
// values (1e-5 up to size 1, 0.01 at 1000), so rounding in the matrix product does not make
// CheckCollider rebuild a collider that merely moved with its body.
bool NearlyEqual(const glm::mat3& a, const glm::mat3& b) {
    for (int col = 0; col < 3; col++)
        for (int row = 0; row < 2; row++) {
            float x = a[col][row], y = b[col][row];
            if (std::abs(x - y) > 1e-5f * std::max(1.0f, std::max(std::abs(x), std::abs(y))))
                return false;
        }
    return true;
}

// The radius the collider meant, without Box2D's polygon skin.
float GeometricRadius(const b2Shape& s) {
    // A circle's radius is its real size. Polygons and edges carry b2_polygonRadius as a skin, so
    // that much is taken off and whatever is left is thickness the collider asked for.
    if (s.GetType() == b2Shape::e_circle) return s.m_radius;
    return std::max(0.0f, s.m_radius - b2_polygonRadius);
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Lets a lambda serve as Box2D's query callback. Returning true goes on to the next fixture and
// false ends the query.
template <class Fn>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(Fn f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    Fn fn;
};

// The same for ray casts. The returned number steers the cast: -1 skips the fixture, a fraction
// shortens the ray to that point, and 1 keeps its full length.
template <class Fn>
struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(Fn f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return fn(fixture, point, normal, fraction);
    }
    Fn fn;
};

bool HasActiveEffector(const GameObject& object) {
    auto* e = object.GetComponent<PlatformEffector2D>();
    return e && e->isActiveAndEnabled();
}

}  // namespace

// This object is both contact listener and contact filter, so Box2D's own category and mask bits
// are not consulted: ShouldCollide decides by layerMasks_, which starts with all layers touching
// each other.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), b2_(b2Vec2(0.0f, -9.81f)) {
    b2_.SetContactListener(this);
    b2_.SetContactFilter(this);
    layerMasks_.fill(LayerMask::kEverything);
}

PhysicsWorld::~PhysicsWorld() {
    // Every object is gone by now (the World destroys them first); let go of anything left.
    for (Collider2D* c : colliders_) {
        // Only the links are cut here; the bodies and fixtures are freed with b2_. With physics_
        // null, a later RemoveCollider or RemoveBody on these components returns at its first
        // check.
        c->physics_ = nullptr;
        c->body_ = nullptr;
        c->attached_ = nullptr;
        c->fixtures_.clear();
        c->registryIndex_ = -1;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->registryIndex_ = -1;
    }
}

// Box2D does not allow bodies or fixtures to change during its step. A queued change runs later
// from ApplyQueued, when the component it was meant for may be gone, so callers capture a Ref and
// check it again inside.
void PhysicsWorld::RunOrQueue(std::function<void()> change) {
    if (b2_.IsLocked())
        queued_.push_back(std::move(change));
    else
        change();
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (stepping_) {
        Log::Error("PhysicsWorld.Step was called from inside a physics step; the call was ignored");
        return;
    }
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps; dt is
    // divided by later.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    stepping_ = true;
    // A new stamp marks all bodies as not yet prepared. PrepareBody compares it so that a body
    // reached early, as the carrier of another, is not prepared a second time.
    ++stamp_;
    order_.clear();
    for (size_t i = 0; i < bodies_.size(); i++)
        PrepareBody(*bodies_[i], dt);
    for (size_t i = 0; i < colliders_.size(); i++)
        CheckCollider(*colliders_[i]);
    // Bodies are prepared before this, so the velocities they need for the step are already set,
    // and colliders are checked, so contacts are found with shapes that fit the transforms.
    b2_.Step(dt, kVelocityIterations, kPositionIterations);
    // Must come before ApplyQueued: a queued RemoveBody saves the body's velocity, which would
    // otherwise include the part added for this step alone.
    RemoveStepVelocities();
    ApplyQueued();
    WriteTransforms();
    // Comes after the transforms are written, so the positions are final by then. stepping_ is
    // still true, so a Step called from here is refused.
    contacts_.Deliver();
    stepping_ = false;
}

// Finds the nearest ancestor body that moves, since a child body is expected to ride along with
// it. Static and disabled bodies are passed over, unlike in FindAttachedRigidbody. The search
// climbs the hierarchy, so its result is kept in the body.
Rigidbody2D* PhysicsWorld::Carrier(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    Transform* parent = t.parent();
    if (!parent) return nullptr;
    unsigned version = t.worldVersion();
    // The stored carrier, which may be null, holds while neither this transform's world version
    // nor bodyEpoch_ has changed; a changed set of bodies can alter the answer without this
    // transform moving.
    if (rb.carrierVersion_ == version && rb.carrierEpoch_ == bodyEpoch_) return rb.carrier_;
    Rigidbody2D* found = nullptr;
    for (Transform* p = parent; p && !found; p = p->parent()) {
        for (const auto& comp : p->gameObject().components()) {
            auto* other = dynamic_cast<Rigidbody2D*>(comp.get());
            if (other && other->body_ && other->body_->IsEnabled() &&
                other->body_->GetType() != b2_staticBody) {
                found = other;
                break;
            }
        }
    }
    rb.carrier_ = found;
    rb.carrierVersion_ = version;
    rb.carrierEpoch_ = bodyEpoch_;
    return found;
}

// Works out what velocity the body needs in this step to follow its transform, its carrier and any
// pending move, and records how much of that is not its own. RemoveStepVelocities later takes that
// share off, so following a carrier or a target does not leave the body with lasting speed.
void PhysicsWorld::PrepareBody(Rigidbody2D& rb, float dt) {
    if (rb.stepStamp_ == stamp_) return;
    rb.stepStamp_ = stamp_;
    rb.hasExtra_ = false;
    rb.extraLinear_.SetZero();
    rb.extraAngular_ = 0.0f;
    rb.codeLinear_.SetZero();
    rb.codeAngular_ = 0.0f;

    b2Body* b = rb.body_;
    Transform& t = rb.transform();
    const unsigned version = t.worldVersion();
    // WriteTransforms stores the version it leaves behind, so a different one means that something
    // else has changed the pose since then.
    const bool moved = version != rb.syncedVersion_;

    if (!b->IsEnabled() || b->GetType() == b2_staticBody) {
        // Static and non-simulated bodies simply stand where their transform is.
        if (rb.movePosition_ || rb.moveAngle_) {
            // The requested move goes into the transform, and the version check below then carries
            // it over to the body.
            if (rb.movePosition_) t.SetPosition(G(*rb.movePosition_));
            if (rb.moveAngle_) t.SetRotation(glm::degrees(*rb.moveAngle_));
            rb.movePosition_.reset();
            rb.moveAngle_.reset();
        }
        if (t.worldVersion() != rb.syncedVersion_) {
            Pose pose = PoseOf(t);
            if (Finite(pose.p) && std::isfinite(pose.angle))
                b->SetTransform(B2(pose.p), pose.angle);
            // Recorded even when the pose was not finite: the body stays put and the pose is
            // looked at again once the transform changes.
            rb.syncedVersion_ = t.worldVersion();
        }
        return;
    }

    Rigidbody2D* carrier = Carrier(rb);
    // The carrier goes first, so its velocity for this step is final when it is read below, and
    // order_ lists carriers ahead of what they carry, which WriteTransforms relies on.
    if (carrier) PrepareBody(*carrier, dt);
    order_.push_back(&rb);
    const bool pendingMove = rb.movePosition_ || rb.moveAngle_;
    // A carried body goes on even when its own transform is untouched, because the carrier's
    // velocity has to be added anew in each step.
    if (!carrier && !moved && !pendingMove) return;

    const bool kinematic = b->GetType() == b2_kinematicBody;
    const bool rotates = !rb.fixedRotation_;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    b2Vec2 center = b->GetWorldCenter();

    // What the carrier does this step, at this body.
    b2Vec2 carryLinear(0.0f, 0.0f), carryCodeAtCenter(0.0f, 0.0f), carryCodeAtOrigin(0.0f, 0.0f);
    float carryAngular = 0.0f, carryCodeAngular = 0.0f;
    if (carrier) {
        b2Body* cb = carrier->body_;
        b2Vec2 cc = cb->GetWorldCenter();
        float w = cb->GetAngularVelocity();
        // Velocity of the carrier at this body's centre: its linear part plus the turn about its
        // own centre. With w = 2 and a centre 3 units to the right, the turn adds (0, 6).
        carryLinear = cb->GetLinearVelocity() + b2Cross(w, center - cc);
        carryAngular = w;
        // codeLinear_ and codeAngular_ are the share of the carrier's velocity that stands in for
        // a transform change. That share is needed at the centre, where Box2D applies velocities,
        // and at the origin, where positions are compared.
        carryCodeAtCenter = carrier->codeLinear_ + b2Cross(carrier->codeAngular_, center - cc);
        carryCodeAtOrigin = carrier->codeLinear_ + b2Cross(carrier->codeAngular_, p - cc);
        carryCodeAngular = carrier->codeAngular_;
    }

    // The transform change not yet followed, less what the carrier's velocity will replay.
    b2Vec2 restP(0.0f, 0.0f);
    float restA = 0.0f;
    if (moved || carrier) {
        Pose target = PoseOf(t);
        if (!Finite(target.p) || !std::isfinite(target.angle)) {
            // The flag keeps a lasting bad pose to one line in the log. restP and restA stay zero,
            // so the body still follows its carrier.
            if (!rb.reportedBadPose_)
                Log::Errorf(
                    "Rigidbody2D on '{}': its transform is not a finite pose; the body stays where "
                    "it is",
                    rb.gameObject().name());
            rb.reportedBadPose_ = true;
        } else {
            // When code moves the carrier, this body's world pose has moved along with it, and the
            // carrier's velocity will make the same move again. If the carrier went 0.5 units with
            // dt = 0.02, its code velocity is 25, and 0.5 - 0.02 * 25 leaves 0 to follow here
            // instead of counting the move twice.
            restP = B2(target.p) - p - dt * carryCodeAtOrigin;
            // Wrapped to take the short way round: from 179 to -179 degrees is a turn of 2, not
            // -358. A body with fixed rotation does not turn with its carrier, so nothing is
            // subtracted for it.
            restA = WrapAngle(target.angle - a) - (rotates ? dt * carryCodeAngular : 0.0f);
        }
    }

    b2Vec2 extraLinear = carryLinear;
    float extraAngular = rotates ? carryAngular : 0.0f;
    b2Vec2 codeLinear = carryCodeAtCenter;
    float codeAngular = rotates ? carryCodeAngular : 0.0f;
    // Grows with the distance from the world origin, as the rounding of float positions does: 1e-5
    // near it, 0.01 at about 1000 units. Smaller differences count as no move.
    const float epsP = 1e-5f * (1.0f + p.Length());
    const float epsA = 1e-6f;
    bool jumpP = false, jumpA = false;
    if (kinematic) {
        // A kinematic body follows its transform by velocity, so what it touches is pushed at a
        // real speed: 0.5 units in a 0.02 step is 25 units per second. Box2D cuts movement beyond
        // b2_maxTranslation per step, so near that limit the body is placed instead.
        if (restP.Length() > 0.9f * b2_maxTranslation) {
            jumpP = true;
        } else if (restP.Length() > epsP) {
            extraLinear += (1.0f / dt) * restP;
            codeLinear += (1.0f / dt) * restP;
        }
        // With fixed rotation no angular velocity is used, so a turn can only be made by placing
        // the body.
        if (!rotates || std::abs(restA) > 0.9f * b2_maxRotation) {
            jumpA = std::abs(restA) > epsA;
        } else if (std::abs(restA) > epsA) {
            extraAngular += restA / dt;
            codeAngular += restA / dt;
        }
    } else {
        // A dynamic body keeps its own velocity for the simulation, so a change made to its
        // transform places it at once.
        jumpP = restP.Length() > epsP;
        jumpA = std::abs(restA) > epsA;
    }
    if (jumpP || jumpA) {
        // Only the rest is added. The carrier's share stays out because its velocity makes that
        // move during the step. A jump is not put into codeLinear either, so bodies carried by
        // this one find it in their own restP.
        b->SetTransform(jumpP ? p + restP : p, jumpA ? a + restA : a);
        b->SetAwake(true);
        // The pose is read back because the move calculations below start from the body's new
        // place.
        p = b->GetPosition();
        a = b->GetAngle();
        center = b->GetWorldCenter();
    }

    const b2Vec2 ownLinear = b->GetLinearVelocity();
    const float ownAngular = b->GetAngularVelocity();
    b2Vec2 stepLinear = ownLinear + extraLinear;
    float stepAngular = ownAngular + extraAngular;
    // A requested angle replaces the body's own and its carrier's turning for this step. From 0 to
    // 0.1 radians with dt = 0.02 gives 5 radians per second.
    if (rb.moveAngle_) {
        stepAngular = WrapAngle(*rb.moveAngle_ - a) / dt;
        if (!rotates) {
            b->SetTransform(p, *rb.moveAngle_);
            stepAngular = ownAngular;
        }
    }
    if (rb.movePosition_) {
        // A move further than Box2D lets a body go in one step would have its velocity cut to
        // that limit (and the cut kept, so taking the step's velocity off again afterwards would
        // leave the body a speed of its own): the body is put there instead.
        if ((*rb.movePosition_ - p).Length() > 0.9f * b2_maxTranslation) {
            b->SetTransform(*rb.movePosition_, a);
            b->SetAwake(true);
            p = b->GetPosition();
            center = b->GetWorldCenter();
        }
        // The origin must reach the target; Box2D's velocity is the centre's.
        stepLinear = (1.0f / dt) * (*rb.movePosition_ - p) + b2Cross(stepAngular, center - p);
    }
    // A move request lasts for one step.
    rb.movePosition_.reset();
    rb.moveAngle_.reset();

    // Kept as differences from the body's own velocity, so subtracting them after the step leaves
    // that velocity along with whatever collisions did to it.
    rb.extraLinear_ = stepLinear - ownLinear;
    rb.extraAngular_ = stepAngular - ownAngular;
    rb.codeLinear_ = codeLinear;
    rb.codeAngular_ = codeAngular;
    // The version read at the start, so the pose just followed does not count as moved next time.
    rb.syncedVersion_ = version;
    if (rb.extraLinear_.LengthSquared() > 0.0f || rb.extraAngular_ != 0.0f) {
        rb.hasExtra_ = true;
        b->SetLinearVelocity(stepLinear);
        b->SetAngularVelocity(stepAngular);
    }
}

// Brings the fixtures up to date with the object before Box2D steps. Cheap checks come first, and
// a collider whose transform version has not changed stops there.
void PhysicsWorld::CheckCollider(Collider2D& c) {
    const int layer = c.gameObject().layer();
    if (layer != c.layer_) {
        c.layer_ = layer;
        // Refilter makes Box2D ask ShouldCollide again for the pairs of this fixture, which reads
        // the layer_ just stored.
        for (b2Fixture* f : c.fixtures_)
            f->Refilter();
    }
    // A collider whose pose was not finite at its last Attach has no body, and gets another try
    // here.
    if (!c.body_) {
        Attach(c);
        return;
    }
    Transform& t = c.transform();
    const unsigned version = t.worldVersion();
    if (version == c.checkedVersion_) return;
    c.checkedVersion_ = version;
    Rigidbody2D* rb = FindAttachedRigidbody(c);
    // A different body is now the nearest one at or above the collider, so the fixtures have to
    // move over to it.
    if (rb != c.attached_) {
        Detach(c);
        Attach(c);
        return;
    }
    Pose frame = PoseOf(rb ? rb->transform() : t);
    // Shapes are baked in body coordinates, so scaling the object or moving it relative to its
    // body makes them stale. Moving body and collider together leaves the product the same, and
    // nothing is rebuilt.
    if (!NearlyEqual(InversePoseMatrix(frame) * t.localToWorld(), c.builtToBody_)) {
        Detach(c);
        Attach(c);
        return;
    }
    // With no Rigidbody2D, the collider's own static body has to be moved by hand; the shape
    // itself still fits.
    if (c.ownsBody_ && Finite(frame.p) && std::isfinite(frame.angle)) {
        b2Vec2 p = c.body_->GetPosition();
        if (p != B2(frame.p) || c.body_->GetAngle() != frame.angle)
            c.body_->SetTransform(B2(frame.p), frame.angle);
    }
}

void PhysicsWorld::RemoveStepVelocities() {
    for (Rigidbody2D* rb : order_) {
        if (!rb || !rb->hasExtra_) continue;
        rb->hasExtra_ = false;
        b2Body* b = rb->body_;
        if (!b || !b->IsAwake()) continue;  // fell asleep: its velocity is zero already
        // Subtracting, rather than restoring the old velocity, keeps the effect of collisions: own
        // speed 3 plus 2 for the step, slowed to 4 by a contact, ends as 2.
        b->SetLinearVelocity(b->GetLinearVelocity() - rb->extraLinear_);
        b->SetAngularVelocity(b->GetAngularVelocity() - rb->extraAngular_);
    }
}

// A change may queue further changes, and pushing into the vector being walked would invalidate
// the loop. Each batch is therefore swapped out first, and the outer loop runs until nothing is
// left.
void PhysicsWorld::ApplyQueued() {
    while (!queued_.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(queued_);
        for (auto& change : batch)
            change();
    }
}

void PhysicsWorld::WriteTransforms() {
    // Carriers come before what they carry, so a carried body's own pose is written last.
    for (size_t i = 0; i < order_.size(); i++) {
        Rigidbody2D* rb = order_[i];
        if (!rb || !rb->body_) continue;
        b2Body* b = rb->body_;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        Transform& t = rb->transform();
        // A resting body whose transform is untouched is skipped, so its version stays the same
        // and later checks stay cheap. A carried body is not skipped after its carrier was
        // written, if that changed its world version, and gets its own pose back.
        if (p == rb->lastPosition_ && a == rb->lastAngle_ && t.worldVersion() == rb->syncedVersion_)
            continue;
        t.SetPosition(G(p));
        t.SetRotation(glm::degrees(a));
        rb->lastPosition_ = p;
        rb->lastAngle_ = a;
        // Read after the two writes above, so they do not look like a change made by someone else
        // in the next PrepareBody.
        rb->syncedVersion_ = t.worldVersion();
        // Colliders under it moved with it; nothing changed between them and the body.
        for (Collider2D* c : rb->colliders_)
            c->checkedVersion_ = c->transform().worldVersion();
    }
}

// --- bodies and colliders ----------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::FindAttachedRigidbody(const Collider2D& c) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. Any body
    // registered in this world counts, static and disabled ones included.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->physics_ == this && rb->body_) return rb;
        }
    }
    return nullptr;
}

// Creates the Box2D body from the values stored in the component, registers it, and then lets it
// take over the colliders at and below its object.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.physics_) return;
    if (b2_.IsLocked()) {
        Ref<Rigidbody2D> ref(&rb);
        queued_.push_back([this, ref] {
            // By the time this runs the component may have been destroyed, disabled or already
            // added, so all of that is checked again.
            if (ref && !ref->physics_ && ref->isActiveAndEnabled() && !ref->destroyPending())
                AddBody(*ref);
        });
        return;
    }
    Transform& t = rb.transform();
    Pose pose = PoseOf(t);
    if (!Finite(pose.p) || !std::isfinite(pose.angle)) {
        Log::Errorf(
            "Rigidbody2D on '{}': its transform is not a finite pose; the body starts at the "
            "origin",
            rb.gameObject().name());
        pose = {{0.0f, 0.0f}, 0.0f};
    }
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = B2(pose.p);
    def.angle = pose.angle;
    // RemoveBody saves both velocities in the component, so a body that leaves and comes back goes
    // on at the speed it had.
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = glm::radians(rb.angularVelocity_);
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.bullet = rb.continuous_;
    def.enabled = rb.simulated_;
    def.allowSleep = rb.sleepingAllowed_;
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2_.CreateBody(&def);
    rb.physics_ = this;
    rb.registryIndex_ = static_cast<int>(bodies_.size());
    // The body's index in this list is kept in registryIndex_, which lets RemoveBody take it out
    // without a search.
    bodies_.push_back(&rb);
    rb.syncedVersion_ = t.worldVersion();
    rb.lastPosition_ = rb.body_->GetPosition();
    rb.lastAngle_ = rb.body_->GetAngle();
    rb.stepStamp_ = 0;
    rb.carrierEpoch_ = 0;
    rb.movePosition_.reset();
    rb.moveAngle_.reset();
    NoteBodiesChanged();
    // Needs body_ and physics_ to be set, since FindAttachedRigidbody ignores bodies without them.
    // ApplyMass afterwards also covers a body that took over no collider.
    ReattachBelow(t);
    rb.ApplyMass();
}

// Takes the body out of Box2D and saves its velocity. With reattach, the colliders it held find a
// new body; without it, they are left with none.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb, bool reattach) {
    if (rb.physics_ != this) return;
    if (b2_.IsLocked()) {
        // Never reached from game code (nothing of the game runs while Box2D is locked).
        Ref<Rigidbody2D> ref(&rb);
        queued_.push_back([this, ref, reattach] {
            if (ref) RemoveBody(*ref, reattach);
        });
        return;
    }
    b2Body* b = rb.body_;
    rb.velocity_ = G(b->GetLinearVelocity());
    rb.angularVelocity_ = glm::degrees(b->GetAngularVelocity());
    // A copy, because Detach erases each collider from rb.colliders_ while this list is walked,
    // and the list is needed again for reattaching.
    std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached)
        Detach(*c);
    rb.colliders_.clear();
    b2_.DestroyBody(b);
    rb.body_ = nullptr;
    // Entries are blanked rather than erased, so the positions in order_ hold for a loop that is
    // walking it; such loops skip null.
    std::replace(order_.begin(), order_.end(), &rb, static_cast<Rigidbody2D*>(nullptr));
    Rigidbody2D* last = bodies_.back();
    // The last body fills the gap. When rb is itself the last, this writes it over itself and the
    // pop removes it, which is why its index is set to -1 only afterwards.
    bodies_[static_cast<size_t>(rb.registryIndex_)] = last;
    last->registryIndex_ = rb.registryIndex_;
    bodies_.pop_back();
    rb.registryIndex_ = -1;
    rb.physics_ = nullptr;
    rb.hasExtra_ = false;
    NoteBodiesChanged();
    if (!reattach) return;
    // Colliders that stay go to the next body above, or to a static body of their own. Those that
    // are about to leave too (their object is being deactivated or destroyed) wait for that.
    for (Collider2D* c : attached)
        if (c->physics_ == this && !c->body_ && c->isActiveAndEnabled() && !c->destroyPending())
            Attach(*c);
}

// Visits the object and all objects below it, and moves over the colliders whose nearest body has
// changed. A collider under a nearer Rigidbody2D still finds that one and is left alone.
void PhysicsWorld::ReattachBelow(Transform& root) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->gameObject().components()) {
            auto* c = dynamic_cast<Collider2D*>(comp.get());
            if (!c || c->physics_ != this) continue;
            if (c->body_ && FindAttachedRigidbody(*c) == c->attached_) continue;
            Detach(*c);
            Attach(*c);
        }
        for (Transform* child : t->children())
            stack.push_back(child);
    }
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.physics_) return;
    if (b2_.IsLocked()) {
        Ref<Collider2D> ref(&c);
        queued_.push_back([this, ref] {
            if (ref && !ref->physics_ && ref->isActiveAndEnabled() && !ref->destroyPending())
                AddCollider(*ref);
        });
        return;
    }
    c.physics_ = this;
    c.registryIndex_ = static_cast<int>(colliders_.size());
    // Listed before Attach, so a collider that gets no body now is still visited by CheckCollider
    // in later steps.
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool deliverExits) {
    if (c.physics_ != this) return;
    if (b2_.IsLocked()) {
        Ref<Collider2D> ref(&c);
        queued_.push_back([this, ref, deliverExits] {
            if (ref) RemoveCollider(*ref, deliverExits);
        });
        return;
    }
    // Taken before Detach, because destroying the fixtures makes Box2D end their contacts. The
    // exits are delivered last, when the collider is fully out of the registry.
    std::vector<ContactTracker::Exit> exits = contacts_.Forget(c);
    Detach(c);
    Collider2D* last = colliders_.back();
    // Filled from the back, as in RemoveBody, so removal does not depend on how many colliders
    // there are.
    colliders_[static_cast<size_t>(c.registryIndex_)] = last;
    last->registryIndex_ = c.registryIndex_;
    colliders_.pop_back();
    c.registryIndex_ = -1;
    c.physics_ = nullptr;
    if (deliverExits) contacts_.DeliverExits(exits);
}

// Throws the fixtures away and builds them again from the collider's current settings. Membership
// is checked again inside, as the collider may have left while the change was queued.
void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (c.physics_ != this) return;
    Ref<Collider2D> ref(&c);
    RunOrQueue([this, ref] {
        if (!ref || ref->physics_ != this) return;
        Detach(*ref);
        Attach(*ref);
    });
}

// Changes the values on the existing fixtures, with no rebuild and so without ending contacts.
void PhysicsWorld::UpdateMaterial(Collider2D& c) {
    if (c.physics_ != this) return;
    Ref<Collider2D> ref(&c);
    RunOrQueue([this, ref] {
        if (!ref || ref->physics_ != this || !ref->body_) return;
        Collider2D& col = *ref;
        for (b2Fixture* f : col.fixtures_) {
            f->SetFriction(col.friction_);
            f->SetRestitution(col.bounciness_);
            // A trigger keeps the density 0 it got in Attach, so it adds no mass to its body.
            if (!col.isTrigger_) f->SetDensity(col.density_);
        }
        // Contacts keep the mix they were made with; make them take the new values.
        for (b2ContactEdge* e = col.body_->GetContactList(); e; e = e->next) {
            b2Contact* contact = e->contact;
            // A body can hold several colliders, so its contact list includes contacts that are
            // not this collider's.
            if (ColliderOf(contact->GetFixtureA()) == &col ||
                ColliderOf(contact->GetFixtureB()) == &col) {
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
        // Mass depends on density, so the body has to work it out again.
        if (col.attached_) col.attached_->ApplyMass();
    });
}

void PhysicsWorld::RefreshEffector(GameObject& object) {
    // effectorActive_ is worked out in Attach, so a rebuild is what makes the colliders notice
    // that the effector has changed.
    for (Collider2D* c : object.GetComponents<Collider2D>())
        if (c->physics_ == this && c->usedByEffector_) RebuildCollider(*c);
}

void PhysicsWorld::Retype(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    Ref<Rigidbody2D> ref(&rb);
    RunOrQueue([this, ref] {
        if (!ref || ref->physics_ != this) return;
        b2Body* b = ref->body_;
        b2BodyType type = ToB2(ref->type_);
        if (b->GetType() == type) return;
        // Taking the body out and back makes Box2D look for its contacts at the start of the next
        // step, so pairs that go on touching go on without an exit and a new enter.
        b->SetEnabled(false);
        b->SetType(type);
        // A body that is not simulated stays disabled after the change of type.
        if (ref->simulated_) b->SetEnabled(true);
        ref->ApplyMass();
        // Carrier passes over static bodies, so a new type can change which body carries another.
        // The same goes for disabling in SetSimulated.
        NoteBodiesChanged();
    });
}

void PhysicsWorld::SetSimulated(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    Ref<Rigidbody2D> ref(&rb);
    RunOrQueue([this, ref] {
        if (!ref || ref->physics_ != this) return;
        // Disabling keeps the body and its fixtures but takes them out of contacts and queries, so
        // enabling it later needs no rebuild.
        ref->body_->SetEnabled(ref->simulated_);
        NoteBodiesChanged();
    });
}

// Gives the collider its fixtures, on the nearest Rigidbody2D's body if there is one and otherwise
// on a static body made for it alone. A collider that already has a body is left as it is, so a
// rebuild must call Detach first.
void PhysicsWorld::Attach(Collider2D& c) {
    if (c.body_) return;
    Transform& t = c.transform();
    Rigidbody2D* rb = FindAttachedRigidbody(c);
    Pose frame = PoseOf(rb ? rb->transform() : t);
    if (!Finite(frame.p) || !std::isfinite(frame.angle)) {
        Log::Errorf("{} on '{}': its transform is not a finite pose; it has no shape", c.typeName(),
                    c.gameObject().name());
        c.checkedVersion_ = t.worldVersion();
        return;
    }
    b2Body* body;
    if (rb) {
        body = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(frame.p);
        def.angle = frame.angle;
        body = b2_.CreateBody(&def);
    }
    // Takes the collider's local points to world space and then into the body's frame, so scale
    // and any offset from the body end up in the shapes. CheckCollider compares later poses with
    // this matrix.
    const glm::mat3 toBody = InversePoseMatrix(frame) * t.localToWorld();
    ShapeBuilder builder(toBody);
    c.BuildShapes(builder);
    // A refused shape is reported and the others are still added.
    for (const std::string& problem : builder.problems())
        Log::Errorf("{} on '{}': {}; that shape was left out", c.typeName(), c.gameObject().name(),
                    problem);

    // Triggers never count, since a one-way surface only makes sense for solid contacts.
    c.effectorActive_ = c.usedByEffector_ && !c.isTrigger_ && HasActiveEffector(c.gameObject());
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.density = c.isTrigger_ ? 0.0f : c.density_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // body_ is set even if the builder made no shapes, so such a collider is not tried again in
    // each step. The fields are filled in before the fixtures exist, because Box2D's callbacks
    // reach them through the fixture's user data.
    c.body_ = body;
    c.attached_ = rb;
    c.ownsBody_ = rb == nullptr;
    c.builtToBody_ = toBody;
    c.checkedVersion_ = t.worldVersion();
    c.layer_ = c.gameObject().layer();
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        // CreateFixture clones the shape, so the builder's shapes may go when this method ends,
        // and one definition serves them all.
        c.fixtures_.push_back(body->CreateFixture(&def));
    };
    for (const auto& s : builder.polygons())
        add(s);
    for (const auto& s : builder.circles())
        add(s);
    for (const auto& s : builder.edges())
        add(s);
    if (rb) {
        rb->colliders_.push_back(&c);
        rb->ApplyMass();
    }
}

// Undoes Attach and leaves the collider registered, so it can be attached again. Without a body it
// does nothing.
void PhysicsWorld::Detach(Collider2D& c) {
    if (!c.body_) return;
    if (c.ownsBody_) {
        b2_.DestroyBody(c.body_);  // its fixtures and contacts with it
    } else {
        // The body belongs to a Rigidbody2D and may hold other colliders, so only this collider's
        // fixtures go.
        for (b2Fixture* f : c.fixtures_)
            c.body_->DestroyFixture(f);
    }
    c.fixtures_.clear();
    if (Rigidbody2D* rb = c.attached_) {
        std::erase(rb->colliders_, &c);
        // Called once the fixtures are gone, so their mass no longer counts.
        rb->ApplyMass();
    }
    c.attached_ = nullptr;
    c.body_ = nullptr;
    c.ownsBody_ = false;
}

// --- gravity and layers ------------------------------------------------------------------------

glm::vec2 PhysicsWorld::gravity() const {
    return G(b2_.GetGravity());
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics2D.gravity: the gravity must be finite numbers; it was not changed");
        return;
    }
    b2_.SetGravity(B2(gravity));
    // A sleeping body is not moved by gravity, so without waking it would hang in place under the
    // new value.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        Log::Errorf("Physics2D.IgnoreLayerCollision: layers must be 0-31 (got {} and {})", a, b);
        return;
    }
    if (ignore) {
        // Both rows are changed to keep the matrix symmetric, since ShouldCollide reads just one
        // of them. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        layerMasks_[static_cast<size_t>(a)] &= ~(1u << b);
        layerMasks_[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        layerMasks_[static_cast<size_t>(a)] |= 1u << b;
        layerMasks_[static_cast<size_t>(b)] |= 1u << a;
    }
    // The matrix has changed already; pairs that exist in Box2D learn of it through Refilter,
    // which waits if the world is locked.
    RunOrQueue([this, a, b] {
        for (Collider2D* c : colliders_)
            if (c->layer_ == a || c->layer_ == b)
                for (b2Fixture* f : c->fixtures_)
                    f->Refilter();
    });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return !LayerMask::Contains(layerMasks_[static_cast<size_t>(a)], b);
}

std::uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
    return layerMasks_[static_cast<size_t>(layer)];
}

// --- Box2D callbacks ---------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    // A fixture that carries no collider collides with everything.
    if (!a || !b) return true;
    // Uses the layer stored by Attach or CheckCollider, so a changed object layer takes effect
    // here from the next step on. It indexes the table directly and must be 0-31.
    return LayerMask::Contains(layerMasks_[static_cast<size_t>(a->layer_)], b->layer_);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    // Box2D does not call PreSolve for sensors, so a contact with a trigger would stay undecided;
    // it is counted at once instead.
    if (!fa->IsSensor() && !fb->IsSensor() &&
        (ColliderOf(fa)->effectorActive_ || ColliderOf(fb)->effectorActive_)) {
        // Counted once PreSolve decides it holds (right after this, in the same update).
        oneWay_[contact] = OneWay::Undecided;
        return;
    }
    contacts_.Touch(contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    if (!oneWay_.empty()) {
        auto it = oneWay_.find(contact);
        if (it != oneWay_.end()) {
            // A contact that was let through, or never decided, was not given to Touch, so it must
            // not be given to Untouch.
            bool counted = it->second == OneWay::Solid;
            oneWay_.erase(it);
            if (counted) contacts_.Untouch(contact);
            return;
        }
    }
    contacts_.Untouch(contact);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (oneWay_.empty()) return;
    if (!ColliderOf(contact->GetFixtureA())->effectorActive_ &&
        !ColliderOf(contact->GetFixtureB())->effectorActive_)
        return;
    auto it = oneWay_.find(contact);
    if (it == oneWay_.end()) return;
    // Decided once and kept until the contact ends, so a body rising through a platform is not
    // caught halfway when it slows down.
    if (it->second == OneWay::Undecided) {
        it->second = HoldsOnOneWay(contact) ? OneWay::Solid : OneWay::Passing;
        if (it->second == OneWay::Solid) contacts_.Touch(contact);
    }
    // Box2D enables every contact again before each update: keep a passing one off until it ends.
    if (it->second == OneWay::Passing) contact->SetEnabled(false);
}

// Tells whether a new contact with a one-way platform is solid: the other body must be on the side
// the surface faces and must not be moving up through it.
bool PhysicsWorld::HoldsOnOneWay(b2Contact* contact) const {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    // If both colliders have an active effector, the first one is taken as the platform.
    const bool platformIsA = ColliderOf(fa)->effectorActive_;
    const Collider2D* platform = platformIsA ? ColliderOf(fa) : ColliderOf(fb);
    const PlatformEffector2D* effector = platform->gameObject().GetComponent<PlatformEffector2D>();
    // Without one-way behaviour the platform is solid from all sides.
    if (!effector || !effector->useOneWay()) return true;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Vec2 n =
        platformIsA ? wm.normal : -wm.normal;  // from the platform toward the other body
    const float angle =
        glm::radians(platform->transform().rotation() + effector->rotationalOffset());
    // The direction (0, 1) turned by the angle: 0 degrees gives (0, 1) and 90 gives (-1, 0).
    const b2Vec2 up(-std::sin(angle), std::cos(angle));
    // An arc of 180 degrees gives a half arc of 90, so the normal's share along up must be over
    // about 0.01; an arc of 90 needs about 0.717. A full arc skips the test, so any direction
    // holds.
    const float halfArc = glm::radians(std::clamp(effector->surfaceArc(), 0.0f, 360.0f) * 0.5f);
    // From below or the side (a side contact's normal is level: a small margin keeps rounding
    // from counting it as on the surface).
    if (halfArc < kPi && b2Dot(n, up) <= std::cos(halfArc) + 0.01f) return false;
    const b2Body* platformBody = (platformIsA ? fa : fb)->GetBody();
    const b2Body* otherBody = (platformIsA ? fb : fa)->GetBody();
    const b2Vec2 point = wm.points[0];
    // Taken at the contact point, so spin counts. During the step these velocities include what
    // PrepareBody added, so a platform that is carried or moved by code counts with its real
    // speed.
    const b2Vec2 relative = otherBody->GetLinearVelocityFromWorldPoint(point) -
                            platformBody->GetLinearVelocityFromWorldPoint(point);
    return b2Dot(relative, up) <= kOneWayPassSpeed;  // rising through it: pass
}

// --- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D& c, std::uint32_t layerMask) const {
    // Reads the object's layer directly rather than layer_, so queries see a changed layer before
    // the next step does.
    return LayerMask::Contains(layerMask, c.gameObject().layer()) &&
           (!c.isTrigger_ || queriesHitTriggers_);
}

// Measures the gap between the fixture and the shape with Box2D's distance routine, with radii
// that leave out the polygon skin. Child index 0 is enough, as Attach adds only polygons, circles
// and edges, which have a single child.
bool PhysicsWorld::FixtureOverlaps(const b2Fixture& fixture, const b2Shape& shape,
                                   const b2Transform& xf) {
    b2DistanceInput in;
    in.proxyA.Set(fixture.GetShape(), 0);
    in.proxyA.m_radius = GeometricRadius(*fixture.GetShape());
    in.proxyB.Set(&shape, 0);
    in.proxyB.m_radius = GeometricRadius(shape);
    in.transformA = fixture.GetBody()->GetTransform();
    in.transformB = xf;
    in.useRadii = true;
    b2SimplexCache cache;
    // A count of 0 tells b2Distance to start afresh; it reads the cache before filling it.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // Overlapping and touching shapes have distance 0; the small allowance covers rounding.
    return out.distance < 10.0f * b2_epsilon;
}

bool PhysicsWorld::FixtureContainsPoint(const b2Fixture& fixture, glm::vec2 point) {
    // Circles and polygons directly (a ray cast asks this of every collider whose tree box
    // holds its origin); other shapes through the distance test. Touching counts, as there.
    constexpr float kTouch = 10.0f * b2_epsilon;
    const b2Shape& shape = *fixture.GetShape();
    // Fixture shapes are stored in body coordinates, so the point is brought there once instead of
    // moving all the vertices.
    const b2Vec2 local = b2MulT(fixture.GetBody()->GetTransform(), B2(point));
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return b2Distance(local, circle.m_p) < circle.m_radius + kTouch;
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        // The point is inside a convex polygon when it is not outside any side; the dot product is
        // its distance outside side i, without the skin.
        for (int i = 0; i < poly.m_count; ++i)
            if (b2Dot(poly.m_normals[i], local - poly.m_vertices[i]) >= kTouch) return false;
        return true;
    }
    // A circle of radius 0 stands for the point.
    b2CircleShape dot;
    dot.m_p = B2(point);
    dot.m_radius = 0.0f;
    b2Transform identity;
    identity.SetIdentity();
    return FixtureOverlaps(fixture, dot, identity);
}

// Collects the accepted colliders that overlap the shape, whose coordinates are already world
// ones, hence the identity transform. With all false it ends at the first.
void PhysicsWorld::QueryShape(const b2Shape& shape, std::uint32_t layerMask, bool all,
                              std::vector<Collider2D*>& out) const {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    QueryCallback cb([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !Accepts(*c, layerMask)) return true;
        // A collider can have several fixtures, such as the pieces of a polygon, and is listed
        // once.
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        // The tree holds enlarged boxes: test the shapes themselves.
        if (!FixtureOverlaps(*f, shape, identity)) return true;
        out.push_back(c);
        return all;
    });
    b2_.QueryAABB(&cb, box);
}

// Like QueryShape, but for a single point, which allows a cheaper exact test.
void PhysicsWorld::QueryPoint(glm::vec2 point, std::uint32_t layerMask, bool all,
                              std::vector<Collider2D*>& out) const {
    QueryCallback cb([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !Accepts(*c, layerMask)) return true;
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        // The tree holds enlarged boxes: test the shapes themselves.
        if (!FixtureContainsPoint(*f, point)) return true;
        out.push_back(c);
        return all;
    });
    b2AABB box;
    // A box of zero size finds the tree boxes that hold the point.
    box.lowerBound = box.upperBound = B2(point);
    b2_.QueryAABB(&cb, box);
}

// Serves Raycast and RaycastAll: checks the input, then adds the hits to out. what is the public
// name used in error lines.
void PhysicsWorld::CastRay(glm::vec2 origin, glm::vec2 direction, float distance,
                           std::uint32_t layerMask, bool all, std::vector<RaycastHit2D>& out,
                           const char* what) const {
    // An infinite distance is allowed, since it is cut to kMaxRayDistance below; only NaN is
    // refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Errorf(
            "Physics2D.{}: the origin, direction and distance must be numbers; nothing was cast",
            what);
        return;
    }
    const float length2 = glm::dot(direction, direction);
    // Also catches a direction so short that its square rounds to 0, which could not be
    // normalised.
    if (!(length2 > 0.0f)) {
        Log::Errorf("Physics2D.{}: the direction (0, 0) has no length; nothing was cast", what);
        return;
    }
    if (distance < 0.0f) {
        Log::Errorf("Physics2D.{}: the distance {} is negative; nothing was cast", what, distance);
        return;
    }
    // With a unit direction, distances come out in world units whatever length was passed: (3, 4)
    // becomes (0.6, 0.8).
    const glm::vec2 dir = direction / std::sqrt(length2);
    const float length = std::min(distance, kMaxRayDistance);

    // The usual single ray needs just one pass over the tree. The cases below need the full list
    // of colliders that hold the origin first.
    if (!all && queriesStartInColliders_ && length > 0.0f) {
        if (RaycastHit2D hit = ClosestHit(origin, dir, length, layerMask)) out.push_back(hit);
        return;
    }

    // Box2D does not report the shape a ray starts in: find those first. They are hits at
    // distance 0 when queriesStartInColliders, and are left out of the cast either way (a
    // decomposed polygon would otherwise report the seam between two of its pieces).
    // (Reused between casts: no allocation per ray. Nothing a cast calls casts again.)
    std::vector<Collider2D*>& inside = insideScratch_;
    inside.clear();
    QueryPoint(origin, layerMask, true, inside);
    if (queriesStartInColliders_) {
        for (Collider2D* c : inside) {
            RaycastHit2D hit;
            hit.collider = c;
            hit.rigidbody = c->attached_;
            hit.point = origin;
            hit.normal = -dir;
            out.push_back(hit);
            // A single ray gets here only with length 0, as longer ones have gone to ClosestHit,
            // and one collider is enough for it.
            if (!all) return;
        }
    }
    if (!(length > 0.0f)) return;

    RaycastHit2D best;
    RayCallback cb(
        [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            if (!c || !Accepts(*c, layerMask)) return -1.0f;
            // Another piece of a collider that holds the origin could still be hit from outside,
            // so the collider is skipped as a whole.
            if (std::find(inside.begin(), inside.end(), c) != inside.end()) return -1.0f;
            RaycastHit2D hit;
            hit.collider = c;
            hit.rigidbody = c->attached_;
            hit.point = G(point);
            hit.normal = G(normal);
            hit.fraction = fraction;
            hit.distance = fraction * length;
            if (!all) {
                best = hit;
                return fraction;  // look only closer from now on
            }
            // The pieces of one collider may be hit in any order; the nearest is kept as its one
            // hit.
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const RaycastHit2D& h) { return h.collider == c; });
            if (same == out.end())
                out.push_back(hit);
            else if (hit.fraction < same->fraction)
                *same = hit;
            // The ray keeps its full length, because farther colliders are wanted too.
            return 1.0f;
        });
    b2_.RayCast(&cb, B2(origin), B2(origin + dir * length));
    if (!all) {
        if (best) out.push_back(best);
        return;
    }
    // Box2D reports fixtures in tree order, not by distance. Hits at equal distance keep the order
    // in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance < y.distance;
    });
}

namespace {

// What the broad phase's ray cast calls for each fixture box the ray crosses.
template <class Fn>
struct TreeRayCallback {
    Fn fn;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) { return fn(input, proxyId); }
};

}  // namespace

// Finds the nearest hit by walking the broad phase itself, because b2World::RayCast does not
// report a shape that holds the origin.
RaycastHit2D PhysicsWorld::ClosestHit(glm::vec2 origin, glm::vec2 dir, float length,
                                      std::uint32_t layerMask) const {
    // One pass over the tree: a fixture holding the origin is the answer at distance 0 (its
    // box holds the origin, so the ray visits it however short the search has become), else
    // the nearest fixture the ray hits.
    const b2BroadPhase& broadPhase = b2_.GetContactManager().m_broadPhase;
    const b2Vec2 from = B2(origin);
    RaycastHit2D best;
    auto visit = [&](const b2RayCastInput& input, int32 proxyId) -> float {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        const b2Fixture& f = *proxy->fixture;
        Collider2D* c = ColliderOf(&f);
        // Returning the current limit passes the fixture over without shortening the ray.
        if (!c || !Accepts(*c, layerMask)) return input.maxFraction;
        const b2AABB& box = broadPhase.GetFatAABB(proxyId);
        // A quick box test spares the exact point test for fixtures farther along the ray.
        const bool boxHoldsOrigin = box.lowerBound.x <= from.x && from.x <= box.upperBound.x &&
                                    box.lowerBound.y <= from.y && from.y <= box.upperBound.y;
        if (boxHoldsOrigin && FixtureContainsPoint(f, origin)) {
            // Reset because a farther hit found earlier may have filled in its fraction and
            // distance.
            best = RaycastHit2D{};
            best.collider = c;
            best.rigidbody = c->attached_;
            best.point = origin;
            best.normal = -dir;
            return 0.0f;  // nothing comes closer
        }
        b2RayCastOutput hit;
        if (!f.RayCast(&hit, input, proxy->childIndex)) return input.maxFraction;
        // No comparison with the previous best is needed: input.maxFraction has shrunk to it, so
        // RayCast reports nothing farther.
        best.collider = c;
        best.rigidbody = c->attached_;
        // The ray ends at length units, so with length 10 a fraction of 0.25 lies 2.5 units from
        // the origin.
        best.point = G((1.0f - hit.fraction) * input.p1 + hit.fraction * input.p2);
        best.normal = G(hit.normal);
        best.fraction = hit.fraction;
        best.distance = hit.fraction * length;
        return hit.fraction;  // look only closer from now on
    };
    TreeRayCallback<decltype(visit)> cb{visit};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = B2(origin + dir * length);
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&cb, input);
    return best;
}

// Uses a kept vector to avoid an allocation per ray. It holds at most one hit, and an empty
// RaycastHit2D is returned for a miss or for bad input.
RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   std::uint32_t layerMask) const {
    std::vector<RaycastHit2D>& hits = hitScratch_;
    hits.clear();
    CastRay(origin, direction, distance, layerMask, false, hits, "Raycast");
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                   float distance, std::uint32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    CastRay(origin, direction, distance, layerMask, true, hits, "RaycastAll");
    return hits;
}

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, std::uint32_t layerMask) const {
    if (!Finite(point)) {
        Log::Error("Physics2D.OverlapPoint: the point must be finite numbers");
        return nullptr;
    }
    // Stops at the first collider accepted, so which of several comes back depends on the tree.
    std::vector<Collider2D*> out;
    QueryPoint(point, layerMask, false, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(glm::vec2 point,
                                                       std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!Finite(point)) {
        Log::Error("Physics2D.OverlapPointAll: the point must be finite numbers");
        return out;
    }
    QueryPoint(point, layerMask, true, out);
    return out;
}

bool PhysicsWorld::ValidArea(glm::vec2 a, glm::vec2 b, const char* what) const {
    if (Finite(a) && Finite(b)) return true;
    Log::Errorf("Physics2D.{}: the corners must be finite numbers", what);
    return false;
}

// Zero width or height passes; BoxShape gives it a tiny extent.
bool PhysicsWorld::ValidBox(glm::vec2 center, glm::vec2 size, float angle, const char* what) const {
    if (Finite(center) && Finite(size) && std::isfinite(angle) && size.x >= 0.0f && size.y >= 0.0f)
        return true;
    Log::Errorf(
        "Physics2D.{}: the centre, size and angle must be finite numbers and the size not negative",
        what);
    return false;
}

// A radius of 0 is allowed and tests a single point.
bool PhysicsWorld::ValidCircle(glm::vec2 center, float radius, const char* what) const {
    if (Finite(center) && std::isfinite(radius) && radius >= 0.0f) return true;
    Log::Errorf(
        "Physics2D.{}: the centre and radius must be finite numbers and the radius not negative",
        what);
    return false;
}

namespace {

b2PolygonShape BoxShape(glm::vec2 center, glm::vec2 halfSize, float angleDegrees) {
    // A box of zero width or height still needs distinct corners for Box2D's distance test.
    halfSize = glm::max(halfSize, glm::vec2(1e-6f));
    b2PolygonShape box;
    // SetAsBox takes half sizes and an angle in radians.
    box.SetAsBox(halfSize.x, halfSize.y, B2(center), glm::radians(angleDegrees));
    return box;
}

}  // namespace

Collider2D* PhysicsWorld::OverlapArea(glm::vec2 a, glm::vec2 b, std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidArea(a, b, "OverlapArea")) return nullptr;
    // The corners may come in any order: (4, 1) and (0, 3) give the centre (2, 2) and the half
    // size (2, 1).
    QueryShape(BoxShape((a + b) * 0.5f, glm::abs(b - a) * 0.5f, 0.0f), layerMask, false, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapAreaAll(glm::vec2 a, glm::vec2 b,
                                                      std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidArea(a, b, "OverlapAreaAll")) return out;
    QueryShape(BoxShape((a + b) * 0.5f, glm::abs(b - a) * 0.5f, 0.0f), layerMask, true, out);
    return out;
}

Collider2D* PhysicsWorld::OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                     std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidBox(center, size, angle, "OverlapBox")) return nullptr;
    // BoxShape expects half the size, while callers give all of it.
    QueryShape(BoxShape(center, size * 0.5f, angle), layerMask, false, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                     std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidBox(center, size, angle, "OverlapBoxAll")) return out;
    QueryShape(BoxShape(center, size * 0.5f, angle), layerMask, true, out);
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(glm::vec2 center, float radius,
                                        std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidCircle(center, radius, "OverlapCircle")) return nullptr;
    b2CircleShape circle;
    // The centre goes into the shape itself, because QueryShape places shapes with the identity
    // transform.
    circle.m_p = B2(center);
    circle.m_radius = radius;
    QueryShape(circle, layerMask, false, out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(glm::vec2 center, float radius,
                                                        std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!ValidCircle(center, radius, "OverlapCircleAll")) return out;
    b2CircleShape circle;
    circle.m_p = B2(center);
    circle.m_radius = radius;
    // Passing true keeps the search going, so all overlapping colliders are gathered, in the order
    // the tree gives them.
    QueryShape(circle, layerMask, true, out);
    return out;
}

}  // namespace engine
