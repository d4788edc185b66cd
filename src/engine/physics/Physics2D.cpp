/*
 * Gives game code static physics calls and passes them, arguments unchanged, to the PhysicsWorld
 * of the current World. It holds no state and checks nothing itself: bad input is caught and
 * reported in PhysicsWorld, whose error lines use the names of these functions.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Looked up again on each call, so a call made after the current world has changed reaches the new
// one.
PhysicsWorld& P() {
    return World::Current().physics();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                std::uint32_t layerMask) {
    return P().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance, std::uint32_t layerMask) {
    return P().RaycastAll(origin, direction, distance, layerMask);
}

// Gives the first collider the tree search comes to, which need not be the nearest; use
// OverlapPointAll when the choice matters.
Collider2D* Physics2D::OverlapPoint(glm::vec2 point, std::uint32_t layerMask) {
    return P().OverlapPoint(point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, std::uint32_t layerMask) {
    return P().OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapArea(glm::vec2 cornerA, glm::vec2 cornerB, std::uint32_t layerMask) {
    return P().OverlapArea(cornerA, cornerB, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(glm::vec2 cornerA, glm::vec2 cornerB,
                                                   std::uint32_t layerMask) {
    return P().OverlapAreaAll(cornerA, cornerB, layerMask);
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask) {
    return P().OverlapCircle(center, radius, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius,
                                                     std::uint32_t layerMask) {
    return P().OverlapCircleAll(center, radius, layerMask);
}

// The size is the full width and height, and the angle is in degrees; PhysicsWorld halves and
// converts them for Box2D.
Collider2D* Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                  std::uint32_t layerMask) {
    return P().OverlapBox(center, size, angle, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                  std::uint32_t layerMask) {
    return P().OverlapBoxAll(center, size, angle, layerMask);
}

bool Physics2D::queriesHitTriggers() {
    return P().queriesHitTriggers();
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    P().SetQueriesHitTriggers(hit);
}
bool Physics2D::queriesStartInColliders() {
    return P().queriesStartInColliders();
}
void Physics2D::SetQueriesStartInColliders(bool start) {
    P().SetQueriesStartInColliders(start);
}

// The order of the two layers does not matter, since both rows of the matrix are changed.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    P().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return P().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec2 Physics2D::gravity() {
    return P().gravity();
}
// Gravity is held by the current world's b2World, so setting it here leaves other worlds as they
// are.
void Physics2D::SetGravity(glm::vec2 gravity) {
    P().SetGravity(gravity);
}

}  // namespace engine
