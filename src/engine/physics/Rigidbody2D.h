#pragma once
// A 2D rigid body. Its Box2D body is created when the component is enabled (at the object's world
// pose) and destroyed when it is disabled or destroyed; the settings below are kept by the
// component meanwhile and applied again when the body comes back. Colliders on the object and on
// descendants without a body of their own belong to it.
//
// Units: world units, seconds, degrees (rotation, angular velocity). Forces are applied during the
// next physics step and then cleared.
//
// Moving: the physics step moves dynamic and kinematic bodies and writes their object's world
// position and rotation. When code moves the object's transform instead (or an ancestor's), the
// body follows before the next step: a dynamic or static body jumps there (a dynamic one keeps its
// velocity); a kinematic body is driven there by velocity over that step, so it pushes and carries
// what touches it. SetPosition/SetRotation below jump at once, whatever the type.
#include <optional>
#include <vector>

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
    Force,   // a force (mass * acceleration), applied over the next step
    Impulse  // a change of momentum, applied at once
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body's total mass. Unless useAutoMass, the colliders' shapes share it out by their
    // density (this sets the body's mass whatever their areas); with useAutoMass the mass is
    // area * density summed over the colliders.
    float mass() const;
    void SetMass(float mass);  // more than 0
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    glm::vec2 worldCenterOfMass() const;
    float inertia() const;

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // The world velocity of a world point carried by the body.
    glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies (fast, small bodies).
    bool continuous() const { return continuous_; }
    void SetContinuous(bool continuous);
    // A body that is not simulated stays in place, touches nothing and is found by no query; its
    // contacts end (exit calls after the next step).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // Torque in newton-metres (impulse: angular momentum), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to this pose during the next physics step, by velocity, so that it pushes
    // and carries what it meets; its velocity reads as before once the step is done.
    void MovePosition(glm::vec2 worldPosition);
    void MoveRotation(float worldDegrees);

    // The body's pose (its object's world pose while it is not in the world).
    glm::vec2 position() const;
    float rotation() const;
    // Jump there at once (the object's transform too); velocity is kept.
    void SetPosition(glm::vec2 worldPosition);
    void SetRotation(float worldDegrees);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // The Box2D body while the component is enabled, else null (engine use).
    b2Body* body() const { return body_; }
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void ApplyMass();
    template <class Fn>
    void WithBody(Fn&& fn);
    bool Rejects(glm::vec2 v, const char* what) const;
    bool Rejects(float v, const char* what) const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    glm::vec2 velocity_{0.0f, 0.0f};
    float angularVelocity_ = 0.0f;  // degrees per second
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    bool continuous_ = false;
    bool simulated_ = true;
    bool sleepingAllowed_ = true;

    // Kept by the physics world while the body exists.
    PhysicsWorld* physics_ = nullptr;
    int registryIndex_ = -1;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    // Transform sync.
    unsigned syncedVersion_ = 0;
    b2Vec2 lastPosition_{0.0f, 0.0f};
    float lastAngle_ = 0.0f;
    // Per step.
    unsigned stepStamp_ = 0;
    bool hasExtra_ = false;
    b2Vec2 extraLinear_{0.0f, 0.0f};  // velocity added for this step only (carrying, code moves)
    float extraAngular_ = 0.0f;
    b2Vec2 codeLinear_{0.0f, 0.0f};  // the part of it that replays transform changes already made
    float codeAngular_ = 0.0f;
    std::optional<b2Vec2> movePosition_;
    std::optional<float> moveAngle_;
    // The nearest moving body above this one (see PhysicsWorld), cached.
    Rigidbody2D* carrier_ = nullptr;
    unsigned carrierVersion_ = 0;
    unsigned carrierEpoch_ = 0;
    bool reportedBadPose_ = false;
};

}  // namespace engine
