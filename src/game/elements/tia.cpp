/*
 * Recasts the beam every frame: TraceReflectingBeam fills the corners and reports hits, EndOn acts
 * on the object where the beam ends, and the corners are then copied to Points and to the line.
 */
#include "game/elements/tia.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/elements/BeamTrace.h"
#include "game/elements/RopeMove.h"

namespace game {

void tia::Start() {
    startPoint = transform().position();
    if (!lr) lr = gameObject().GetComponent<engine::LineRenderer>();
}

void tia::Update() {
    Cast();
}

void tia::Cast() {
    currentReflections = TraceReflectingBeam(
        startPoint, direction, maxReflections, static_cast<float>(defaultRayDistance), layerMask,
        [&](const engine::RaycastHit2D& hit, bool mirror) {
            // Mirror hits only bend the beam, so they get no effect and do not put the receiver
            // out.
            if (!mirror) EndOn(hit.collider->gameObject());
        },
        corners_);
    Points.clear();
    for (glm::vec2 c : corners_)
        Points.emplace_back(c, 0.0f);
    if (lr) lr->points = corners_;
}

void tia::EndOn(engine::GameObject& object) {
    ApplyBeamEffect(object, tiaxanh);
    if (object.CompareTag("pos")) {
        if (auto* receiver = object.GetComponent<RopeMove>()) {
            ropeMove = receiver;
            receiver->move = true;
        }
        return;
    }
    // The reference is kept after the receiver goes out, so move is cleared again on each frame
    // the beam ends elsewhere.
    if (ropeMove) ropeMove->move = false;
}

}  // namespace game
