/*
 * Retraces a bouncing beam every frame, applies its effect to what it hits, and hands the
 * resulting corners to the line renderer.
 */
#include "game/elements/ReflectRays.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/elements/BeamTrace.h"

namespace game {

void ReflectRays::Start() {
    // Taken once, so the beam keeps starting here even if the object moves later.
    startPoint = transform().position();
    if (!lr) lr = gameObject().GetComponent<engine::LineRenderer>();
}

void ReflectRays::Update() {
    currentReflections = TraceReflectingBeam(
        startPoint, direction, maxReflections, static_cast<float>(defaultRayDistance),
        engine::Physics2D::kDefaultRaycastLayers,
        [&](const engine::RaycastHit2D& hit, bool) {
            ApplyBeamEffect(hit.collider->gameObject(), tiaxanh);
        },
        corners_);
    // Rebuilt from this frame's corners, with z at 0; without the clear, old corners would pile
    // up.
    Points.clear();
    for (glm::vec2 c : corners_)
        Points.emplace_back(c, 0.0f);
    if (lr) lr->points = corners_;
}

}  // namespace game
