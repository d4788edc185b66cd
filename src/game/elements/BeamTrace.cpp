/*
 * Follows a beam through the scene as a chain of raycasts, and separately applies a beam's effect
 * to one object. The tracer keeps a current hit and the point the ray came from; each pass records
 * the hit, reports it through the callback and, on a mirror, casts the next ray. The two functions
 * share no state, so a caller decides which hit, if any, goes on to ApplyBeamEffect.
 */
#include "game/elements/BeamTrace.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/elements/dongBang.h"
#include "game/elements/tanBang.h"

namespace game {

int TraceReflectingBeam(glm::vec2 start, glm::vec2 direction, int maxReflections, float distance,
                        std::uint32_t layerMask,
                        const std::function<void(const engine::RaycastHit2D&, bool mirror)>& onHit,
                        std::vector<glm::vec2>& corners) {
    corners.clear();
    corners.push_back(start);
    // Normalizing a zero vector would divide by zero, so such a beam keeps only its start corner.
    if (glm::length(direction) == 0.0f) return 0;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(start, direction, distance, layerMask);
    if (!hit) {
        corners.push_back(start + glm::normalize(direction) * kFarCorner);
        return 0;
    }
    int reflections = 0;
    glm::vec2 from = start;
    while (reflections <= maxReflections) {
        corners.push_back(hit.point);
        // Counts the final non-mirror hit too: one mirror and then a wall returns 2. With
        // maxReflections 2 between facing mirrors, three hits are recorded and the fourth ray's
        // hit is dropped.
        ++reflections;
        const bool mirror = hit.collider->gameObject().CompareTag("guong");
        if (onHit) onHit(hit, mirror);
        if (!mirror) break;
        const glm::vec2 in = hit.point - from;
        // A ray that started inside the mirror has no way in: it goes back the way it came.
        const glm::vec2 incoming = glm::length(in) > 0.0f ? glm::normalize(in) : -hit.normal;
        // Both inputs are unit vectors, so `out` is one too and can be scaled by distance.
        // Travelling (1, 0) into a normal of (-0.71, 0.71) leaves as (0, 1).
        const glm::vec2 out = glm::reflect(incoming, hit.normal);
        engine::RaycastHit2D next =
            engine::Physics2D::Raycast(hit.point + out * kMirrorOffset, out, distance, layerMask);
        if (!next) {
            corners.push_back(hit.point + out * distance);
            break;
        }
        from = hit.point;
        hit = next;
    }
    return reflections;
}

bool ApplyBeamEffect(engine::GameObject& object, bool blue) {
    if (blue && object.CompareTag("watter")) {
        auto* freezer = object.GetComponent<dongBang>();
        if (!freezer) return false;
        engine::Log::Info("Dong bang");
        freezer->Freeze(true);
        return true;
    }
    if (!blue && object.CompareTag("snow")) {
        auto* melter = object.GetComponent<tanBang>();
        if (!melter) return false;
        melter->tanbang = true;
        return true;
    }
    return false;
}

}  // namespace game
