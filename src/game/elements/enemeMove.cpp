/*
 * Walks an object back and forth between two markers by swapping the target each time SlideTowards
 * reports arrival.
 */
#include "game/elements/enemeMove.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void enemeMove::Awake() {
    DetachMarker(pos1);
    DetachMarker(pos2);
    pos = pos1;
}

void enemeMove::Update() {
    if (!pos) return;
    if (!SlideTowards(&gameObject(), pos.get(), speed * engine::Time::deltaTime())) return;
    // Arriving at pos1 selects pos2, and arriving anywhere else selects pos1.
    pos = pos.get() == pos1.get() ? pos2 : pos1;
    faceRight = !faceRight;
    engine::Transform& t = transform();
    const glm::vec2 s = t.localScale();
    t.SetLocalScale({-s.x, s.y});
}

}  // namespace game
