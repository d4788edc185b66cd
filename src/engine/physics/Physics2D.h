#pragma once
// Physics queries and settings of the current world (World::Current().physics()).
//
// Query conventions:
//   - Layer masks: bit n = layer n. The default mask is every layer but 2 ("Ignore Raycast").
//   - Trigger colliders are found unless queriesHitTriggers is off (it is on by default).
//   - Shapes are tested exactly as the colliders describe them: Box2D's enlarged tree boxes and
//     its polygon skin never make a hit.
//   - Raycast returns the closest hit (empty when nothing is hit). A ray that starts inside a
//     collider reports it at distance 0, point = origin, normal = -direction, unless
//     queriesStartInColliders is off, in which case that collider is left out altogether.
//     Distances beyond PhysicsWorld::kMaxRayDistance (and infinity) are cut to it.
//   - RaycastAll returns one hit per collider, nearest first.
//   - The Overlap* queries return the first collider found (nullptr for none) or all of them,
//     once each. Shapes that only touch count as overlapping.
//   - Bad input (a zero direction, a negative distance or size, numbers that are not finite) is
//     reported with an error line and finds nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = kInfinity,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);

    static Collider2D* OverlapPoint(glm::vec2 point,
                                    std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(
        glm::vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    // The axis-aligned box between two opposite corners.
    static Collider2D* OverlapArea(glm::vec2 cornerA, glm::vec2 cornerB,
                                   std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(glm::vec2 cornerA, glm::vec2 cornerB,
                                                   std::uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(glm::vec2 center, float radius,
                                     std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(
        glm::vec2 center, float radius, std::uint32_t layerMask = kDefaultRaycastLayers);
    // A box of this full size turned by angle degrees about its centre.
    static Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                  std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                  std::uint32_t layerMask = kDefaultRaycastLayers);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);

    // The layer collision matrix (every pair collides until told otherwise).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 gravity);
};

}  // namespace engine
