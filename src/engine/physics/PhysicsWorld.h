#pragma once
// The physics of one World: a Box2D world (gravity (0, -9.81), world units) and the bridge
// between it and the objects' transforms and components.
//
// Each fixed step of the World calls Step(fixedDeltaTime), which
//   1. moves bodies to their transforms where code changed them since physics last wrote them
//      (own moves, tweens, moves of an ancestor), and adds the velocity that carries bodies along
//      with a moving body above them in the hierarchy;
//   2. steps Box2D (8 velocity, 3 position iterations);
//   3. takes the carrying velocity off again and applies the world changes that were asked for
//      while Box2D was locked;
//   4. writes the pose of every dynamic and kinematic body that moved to its object's transform;
//   5. delivers the contact calls (see ContactTracker).
//
// Following transforms (step 1):
//   - a dynamic or static body jumps to its transform (a dynamic one keeps its velocity);
//   - a kinematic body is driven to its transform by velocity over the step (the move is
//     replayed as velocity and taken off again afterwards), so that it pushes what is in its way
//     and carries what stands on it; a move longer than Box2D allows in one step (2 units) or a
//     turn of more than 81 degrees jumps instead. Rigidbody2D::SetPosition always jumps.
// Carrying: a body whose object sits below another moving (dynamic or kinematic, simulated)
// body in the hierarchy rides along with it: for each step it gets that body's velocity at its
// own centre (and its turn rate, unless its rotation is fixed) on top of its own, and loses it
// again after the step. It is simulated in the moving body's frame, so what it does by itself
// (walking, jumping, friction against the platform) is relative to that body, and Box2D still
// stops it at walls. Moves of a parent that has no body reach it as a jump, like any transform
// change. Re-parenting it (Transform::SetParent) is all that is needed to start or stop riding.
//
// World changes (creating, destroying, retyping, teleporting, enabling bodies and colliders,
// refiltering) asked for while Box2D is locked are queued and applied after the step; at any
// other time, including inside the contact calls, they happen at once.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world.h>
#include <glm/vec2.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Collider2D;
class GameObject;
class PlatformEffector2D;
class Rigidbody2D;
class Transform;
class World;

class PhysicsWorld : private b2ContactListener, private b2ContactFilter {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Longest ray cast; longer (or infinite) distances are cut to it.
    static constexpr float kMaxRayDistance = 100000.0f;
    // A body rising through a one-way platform faster than this (units per second, along the
    // platform's up) passes.
    static constexpr float kOneWayPassSpeed = 0.25f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);

    World& world() const { return world_; }
    b2World& box2d() { return b2_; }
    const b2World& box2d() const { return b2_; }
    // Box2D is inside its step: changes must wait.
    bool locked() const { return b2_.IsLocked(); }
    // Runs the change now, or after the step when Box2D is locked.
    void RunOrQueue(std::function<void()> change);

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);  // wakes every body

    // The layer collision matrix: colliders on layers a and b touch unless ignored (default).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers that layer `layer` touches.
    std::uint32_t GetLayerCollisionMask(int layer) const;

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool start) { queriesStartInColliders_ = start; }

    // --- queries (see Physics2D) ---------------------------------------------------------------
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                         std::uint32_t layerMask) const;
    std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                         std::uint32_t layerMask) const;
    Collider2D* OverlapPoint(glm::vec2 point, std::uint32_t layerMask) const;
    std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, std::uint32_t layerMask) const;
    Collider2D* OverlapArea(glm::vec2 cornerA, glm::vec2 cornerB, std::uint32_t layerMask) const;
    std::vector<Collider2D*> OverlapAreaAll(glm::vec2 cornerA, glm::vec2 cornerB,
                                            std::uint32_t layerMask) const;
    Collider2D* OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask) const;
    std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                              std::uint32_t layerMask) const;
    Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                           std::uint32_t layerMask) const;
    std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                           std::uint32_t layerMask) const;

    // Exact shape tests: the shapes as the colliders describe them, without Box2D's skin.
    static bool FixtureContainsPoint(const b2Fixture& fixture, glm::vec2 point);
    static bool FixtureOverlaps(const b2Fixture& fixture, const b2Shape& shape,
                                const b2Transform& xf);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    const ContactTracker& contacts() const { return contacts_; }

private:
    friend class Collider2D;
    friend class PlatformEffector2D;
    friend class Rigidbody2D;

    // Registry (called by the components).
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb, bool reattach = true);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool deliverExits);
    void RebuildCollider(Collider2D& c);
    void UpdateMaterial(Collider2D& c);
    void RefreshEffector(GameObject& object);
    void Retype(Rigidbody2D& rb);
    void SetSimulated(Rigidbody2D& rb);
    void NoteBodiesChanged() { bodyEpoch_++; }

    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void ReattachBelow(Transform& root);
    Rigidbody2D* FindAttachedRigidbody(const Collider2D& c) const;
    Rigidbody2D* Carrier(Rigidbody2D& rb);

    // The step.
    void PrepareBody(Rigidbody2D& rb, float dt);
    void CheckCollider(Collider2D& c);
    void RemoveStepVelocities();
    void ApplyQueued();
    void WriteTransforms();

    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool HoldsOnOneWay(b2Contact* contact) const;

    // Queries.
    bool Accepts(const Collider2D& c, std::uint32_t layerMask) const;
    void CastRay(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                 bool all, std::vector<RaycastHit2D>& out, const char* what) const;
    // The closest hit of a ray (unit `dir`, `length` > 0) that starts-in colliders count for.
    RaycastHit2D ClosestHit(glm::vec2 origin, glm::vec2 dir, float length,
                            std::uint32_t layerMask) const;
    void QueryShape(const b2Shape& shape, std::uint32_t layerMask, bool all,
                    std::vector<Collider2D*>& out) const;
    void QueryPoint(glm::vec2 point, std::uint32_t layerMask, bool all,
                    std::vector<Collider2D*>& out) const;
    bool ValidArea(glm::vec2 a, glm::vec2 b, const char* what) const;
    bool ValidBox(glm::vec2 center, glm::vec2 size, float angle, const char* what) const;
    bool ValidCircle(glm::vec2 center, float radius, const char* what) const;

    enum class OneWay : std::uint8_t { Undecided, Solid, Passing };

    World& world_;
    b2World b2_;
    // Scratch lists of the ray casts, kept to spare an allocation per ray.
    mutable std::vector<Collider2D*> insideScratch_;
    mutable std::vector<RaycastHit2D> hitScratch_;
    ContactTracker contacts_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*>
        order_;  // moving bodies of this step, carriers before what they carry
    std::vector<std::function<void()>> queued_;
    std::unordered_map<b2Contact*, OneWay> oneWay_;
    std::array<std::uint32_t, LayerMask::kLayerCount> layerMasks_;
    unsigned stamp_ = 0;
    unsigned bodyEpoch_ = 1;
    bool stepping_ = false;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
};

}  // namespace engine
