/*
 * Each frame a ray is cast through two aim objects, the line is stretched to the hit, and the
 * object hit is passed to ApplyBeamEffect.
 */
#include "game/elements/tialv3.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/elements/BeamTrace.h"

namespace game {

void tialv3::Start() {
    if (!lr) lr = gameObject().GetComponent<engine::LineRenderer>();
}

void tialv3::Update() {
    if (!lr || !pos1 || !pos2) return;
    const glm::vec2 origin = pos2->transform().position();
    pos = pos1->transform().position() - origin;
    if (lr->points.size() < 2) lr->points.resize(2, transform().position());
    lr->points[0] = transform().position();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, pos);
    if (!hit) return;
    lr->points[1] = hit.point;
    // ApplyBeamEffect takes true for a blue beam, the opposite sense of tiado, hence the negation.
    ApplyBeamEffect(hit.collider->gameObject(), !tiado);
}

}  // namespace game
