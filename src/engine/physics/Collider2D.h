#pragma once
// Base of the 2D colliders (box, circle, capsule, polygon, edge).
//
// A collider belongs to the Rigidbody2D on its object or on its nearest ancestor
// (attachedRigidbody()); a collider with no body above it gets a static body of its own at its
// object's pose. Its shapes are built when it is enabled, in its body's frame, scaled by its
// object's world scale (Transform::lossyScale) at that time; they are rebuilt when a shape field
// changes, when the object's scale or its place under the body changes, and when it moves to
// another body. Disabling or destroying it takes it out of the world: its contacts end at once
// and the exit calls are delivered during that call.
//
// A trigger collider (isTrigger) is a sensor: it reports OnTriggerEnter2D/Stay2D/Exit2D and
// pushes nothing. Trigger colliders add no mass to their body.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/Bounds2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);  // 0 or more
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);  // 0-1
    // Mass per unit area; used when the body's mass is automatic (Rigidbody2D::useAutoMass) and
    // to share a set mass out between several colliders.
    float density() const { return density_; }
    void SetDensity(float density);
    // Handed to the PlatformEffector2D on the same object (one-way platforms).
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool used);

    // The body this collider belongs to: the Rigidbody2D on its object or nearest ancestor; null
    // when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    // The world box around its shapes (the object's position, size zero, while it has none).
    Bounds2D bounds() const;
    // Whether the world point lies inside (or on) one of its shapes.
    bool OverlapPoint(glm::vec2 point) const;
    // Whether it is touching the other collider (as of the last physics step).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(std::uint32_t layerMask = LayerMask::kEverything) const;
    // Whether it is in the physics world now (enabled, on an active object).
    bool inWorld() const { return physics_ != nullptr; }
    // Box2D shapes made from it (0 when its geometry was refused).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Describes the shapes in the object's local space, offset included.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // "BoxCollider2D" and so on, for messages.
    virtual const char* typeName() const = 0;
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    glm::vec2 offset_{0.0f, 0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // Kept by the physics world while the collider is in it.
    PhysicsWorld* physics_ = nullptr;
    int registryIndex_ = -1;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;  // the attached body's, or its own static body
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    glm::mat3 builtToBody_{1.0f};
    unsigned checkedVersion_ = 0;
    int layer_ = 0;
    bool effectorActive_ = false;
};

}  // namespace engine
