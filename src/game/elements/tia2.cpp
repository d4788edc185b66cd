/*
 * Slides up to three gates between marker objects according to flags that the beam sets. Update
 * moves the gates and switches the second line first and casts afterwards, so what the beam hits
 * in one frame takes effect in the next.
 */
#include "game/elements/tia2.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {
namespace {

// The nearest hit of the ray that is not on `skip`.
engine::RaycastHit2D FirstHit(glm::vec2 origin, glm::vec2 direction,
                              const engine::GameObject* skip) {
    if (!skip) return engine::Physics2D::Raycast(origin, direction);
    // Taking the first hit off the skipped object as the nearest relies on RaycastAll returning
    // its hits in order of distance.
    for (const engine::RaycastHit2D& h : engine::Physics2D::RaycastAll(origin, direction))
        if (&h.collider->gameObject() != skip) return h;
    return {};
}

}  // namespace

void tia2::Start() {
    // posR1 stands for all four markers of gates 1 and 2, while the markers of gate 3 depend on
    // Rope3, as not every beam has a third gate.
    if (posR1) {
        for (auto* m : {&posR1, &posR2, &posR3, &posR4})
            DetachMarker(*m);
    }
    if (Rope3) {
        DetachMarker(posR5);
        DetachMarker(posR6);
    }
    move = move2 = move3 = false;
    if (!lr) lr = gameObject().GetComponent<engine::LineRenderer>();
}

void tia2::Update() {
    const float step = kGateSpeed * engine::Time::deltaTime();
    if (Rope) SlideTowards(Rope.get(), (move ? posR2 : posR1).get(), step);
    if (Rope2) SlideTowards(Rope2.get(), (move2 ? posR3 : posR4).get(), step);
    if (Rope3) SlideTowards(Rope3.get(), (move3 ? posR6 : posR5).get(), step);
    if (lr2) lr2->SetEnabled(ler2);
    Beam();
}

void tia2::Beam() {
    if (!lr || !pos1 || !pos2) return;
    const glm::vec2 origin = pos2->transform().position();
    pos = pos1->transform().position() - origin;
    // Added points start at the emitter, so a line that had none keeps zero length until the ray
    // first hits something.
    if (lr->points.size() < 2) lr->points.resize(2, transform().position());
    lr->points[0] = transform().position();
    const engine::RaycastHit2D hit = FirstHit(origin, pos, nullptr);
    if (!hit) return;
    lr->points[1] = hit.point;
    engine::GameObject& first = hit.collider->gameObject();
    // Set before the mirror check, so a ray that swings from the receiver to a mirror also lets
    // gate 1 slide back.
    move = first.CompareTag("pos");
    if (!first.CompareTag("guong")) {
        ler2 = false;
        return;
    }
    ler2 = true;
    if (!pos3) return;
    const glm::vec2 start = hit.point + kSecondStart;
    // The direction is measured from the shifted start, so the ray still runs through pos3: a hit
    // at (2, 1) starts at (1.97, 1.03), and pos3 at (1.97, 5) gives (0, 3.97).
    pos02 = pos3->transform().position() - start;
    const engine::RaycastHit2D second = FirstHit(start, pos02, &first);
    if (!second) return;
    if (lr2) lr2->points = {start, second.point};
    engine::GameObject& end = second.collider->gameObject();
    move2 = end.CompareTag("pos");
    move3 = end.CompareTag("xich") && Rope3;
}

}  // namespace game
