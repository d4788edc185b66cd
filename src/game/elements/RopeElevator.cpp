/*
 * Runs one platform of a balanced pair. Contacts keep a table of riding bodies and their summed
 * mass; each frame the platform compares its sum with its sibling's, and the heavier one steps
 * both after probing for room. Each platform runs the same code, so the strict comparison lets at
 * most one of them drive the pair. Rides are noted and rope links refreshed after the move.
 */
#include "game/elements/RopeElevator.h"

#include <cmath>

#include "engine/physics/Bounds2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/ElementUse.h"
#include "game/elements/FixedWheelController.h"

namespace game {
namespace {

constexpr glm::vec2 kDown{0.0f, -1.0f};
constexpr glm::vec2 kUp{0.0f, 1.0f};

// These are pushed up by a rising platform, so they must not stop it; the downward probe still
// counts them as barriers.
bool LiftedNotBlocking(const engine::GameObject& o) {
    return o.CompareTag("Player") || o.CompareTag("PlayerIce") || o.CompareTag("Stone");
}

}  // namespace

void RopeElevator::Awake() {
    if (!siblingRopeElevator && sibling)
        siblingRopeElevator = sibling->GetComponentInChildren<RopeElevator>();
    if (fixedWheel && !fixedWheelController) {
        // The pulley's wheel nearest in x.
        const float x = transform().position().x;
        // The strict comparison keeps the first wheel on a tie. fixedWheel is then narrowed to the
        // chosen wheel, so UpdateLinks measures against that wheel's height.
        FixedWheelController* nearest = nullptr;
        for (FixedWheelController* w :
             fixedWheel->GetComponentsInChildren<FixedWheelController>()) {
            if (!nearest || std::abs(w->transform().position().x - x) <
                                std::abs(nearest->transform().position().x - x))
                nearest = w;
        }
        if (nearest) {
            fixedWheelController = nearest;
            fixedWheel = &nearest->gameObject();
        }
    }
}

void RopeElevator::Start() {
    if (engine::Transform* parent = transform().parent()) parentTrans = &parent->gameObject();
    collider = gameObject().GetComponent<engine::BoxCollider2D>();
    rigi = gameObject().GetComponent<engine::Rigidbody2D>();
    UpdateLinks();
}

void RopeElevator::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* body = collision.rigidbody;
    if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
    auto& [ref, count] = riders_[body];
    // Counts contacts per body, so only the first adds mass and reparents: a body touching with
    // two colliders of mass 3 in total adds 3, not 6.
    if (count++ > 0) return;
    ref = body;
    sumWeight_ += body->mass();
    engine::Transform& t = body->transform();
    // Skips a body this platform itself hangs under, since parenting to it would make a cycle.
    if (t.parent() != &transform() && !transform().IsChildOf(t)) t.SetParent(&transform());
}

void RopeElevator::OnCollisionExit2D(const engine::Collision2D& collision) {
    auto it = riders_.find(collision.rigidbody);
    if (it == riders_.end() || --it->second.second > 0) return;
    // The Ref tells whether the body still exists; the raw key serves only for the lookup. A body
    // that is gone has no mass to read, so its share stays until the table empties and the sum is
    // reset.
    if (engine::Rigidbody2D* body = it->second.first.get()) {
        sumWeight_ -= body->mass();
        if (body->transform().parent() == &transform()) body->transform().SetParent(nullptr);
    }
    riders_.erase(it);
    if (riders_.empty()) sumWeight_ = 0.0f;  // no rounding left over
}

bool RopeElevator::Barrier(glm::vec2 direction, float y) const {
    if (!collider) return false;
    const engine::Bounds2D b = collider->bounds();
    const float from = b.min().x + 2.0f * skinWidth;
    const float to = b.max().x - 2.0f * skinWidth;
    const bool up = direction.y > 0.0f;
    for (int i = 0; i < kProbeRays; i++) {
        // Both end rays lie on from and to. A platform spanning x 0 to 2 with skin 0.04 probes
        // from 0.08 to 1.92, about 0.0186 apart.
        const glm::vec2 origin{from + static_cast<float>(i) * (to - from) / (kProbeRays - 1), y};
        for (const engine::RaycastHit2D& hit :
             engine::Physics2D::RaycastAll(origin, direction, skinWidth, collisionMask)) {
            const engine::Collider2D* c = hit.collider;
            // Skipping a hit moves on to the next along the same ray, so a barrier behind a
            // trigger or a lifted character is still found.
            if (c->isTrigger() || c == collider.get()) continue;
            if (up && LiftedNotBlocking(c->gameObject())) continue;
            return true;
        }
    }
    return false;
}

bool RopeElevator::CanMoveDown() const {
    // Starts one skin width outside the edge, so with 0.04 the ray covers 0.04 to 0.08 below the
    // platform.
    return collider && !Barrier(kDown, collider->bounds().min().y - skinWidth);
}

bool RopeElevator::CanMoveUp() const {
    return collider && !Barrier(kUp, collider->bounds().max().y + skinWidth);
}

void RopeElevator::Step(glm::vec2 direction) {
    engine::GameObject* moved = parentTrans ? parentTrans.get() : &gameObject();
    // Sets the parent from the platform's own position, which works because the platform sits at
    // its parent's origin. The step is per call: at speed 0.03, y 1 becomes 0.97 going down.
    moved->transform().SetPosition(transform().position() + direction * speed);
    movedThisFrame_ = true;
    if (fixedWheelController) fixedWheelController->OnElevatorMovement.Invoke(direction);
}

void RopeElevator::Update() {
    // Paused (time stands still): the physics world does not move, so the probes would read a
    // world that no longer follows the platforms; a lift stepping on would sink through floors.
    if (engine::Time::timeScale() <= 0.0f) return;
    RopeElevator* sibling = siblingRopeElevator.get();
    // Both probes must pass before either platform steps, so the pair never moves by halves.
    if (sibling && sumWeight_ > sibling->sumWeight_ && CanMoveDown() && sibling->CanMoveUp()) {
        Step(kDown);
        sibling->Step(kUp);
        // The sibling's own Update may already have run this frame, so its links are refreshed
        // here.
        sibling->UpdateLinks();
    }
    NoteRide();
    UpdateLinks();
}

// The sibling's Step can set movedThisFrame_ before or after this platform's Update; a late one is
// picked up on the next frame. Comparing with moving_ notes a ride once per stretch of motion, not
// once per frame.
void RopeElevator::NoteRide() {
    // Whichever platform moved, the pair moves together: the heavier one notes its riders.
    const bool moving = movedThisFrame_;
    movedThisFrame_ = false;
    if (moving && !moving_ && !riders_.empty())
        ElementUse::Note(ElementUse::Kind::Ridden, gameObject().name());
    moving_ = moving;
}

void RopeElevator::UpdateLinks() {
    if (!fixedWheel) return;
    const float wheelY = fixedWheel->transform().position().y;
    for (const auto& link : chains)
        if (link) link->SetActive(link->transform().position().y < wheelY);
}

}  // namespace game
