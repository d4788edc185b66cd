/*
 * Simulates a lever pinned at one point and lets its lean drive a gate or a mirror. FixedUpdate
 * corrects the body around hinge_, which Start takes from the placed object, while Update reads
 * the resulting lean and moves the target. A character's touch arms canSound, and GateSound uses
 * it up once the lever is fast enough and the gate far enough from its marker.
 */
#include "game/elements/gatCan.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/ElementUse.h"
#include "game/elements/PressButton.h"
#include "game/elements/Slide.h"

namespace game {
namespace {

// Degrees per radian: the body's angles and spin are in degrees, the momentum sums in radians.
constexpr float kDegrees = 57.2957795f;

// An angle in degrees brought into (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

bool gatCan::TiltedLeft() const {
    // The sign of the z part of the rotation's quaternion, sin(angle / 2).
    return Wrapped(transform().rotation()) > 0.0f;
}

void gatCan::Awake() {
    rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    if (Rope) {
        DetachMarker(pos1);
        DetachMarker(pos2);
    }
}

void gatCan::Start() {
    hinge_ = transform().position();
}

void gatCan::FixedUpdate() {
    engine::Rigidbody2D* body = rigidbody2D.get();
    if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
    // The pin goes back first, because the arm and the momentum below are measured from hinge_.
    if (body->position() != hinge_) body->SetPosition(hinge_);
    const float pinInertia = body->inertia();  // about the body's origin, the pin
    if (pinInertia <= 0.0f) return;
    const glm::vec2 r = body->worldCenterOfMass() - hinge_;
    const glm::vec2 v = body->velocity();
    const float m = body->mass();
    // Parallel axis theorem: the inertia about the centre of mass is the pin's less m times the
    // squared arm.
    const float centreInertia = pinInertia - m * glm::dot(r, r);
    const float spin = body->angularVelocity() / kDegrees;
    // Spin about the centre plus the centre's own motion gives the angular momentum about the pin;
    // dividing by the pin's inertia gives the turn rate. With m 2, r (0, 1), v (-3, 0), pin
    // inertia 3 and no spin, that is 6 / 3 = 2 radians a second.
    float turn = (centreInertia * spin + m * (r.x * v.y - r.y * v.x)) / pinInertia;
    const float angle = Wrapped(body->rotation());
    if (std::abs(angle) > maxTilt) {
        body->SetRotation(std::copysign(maxTilt, angle));
        // Same signs mean turning further outward, which stops at the limit; a turn back towards
        // upright is kept.
        if (turn * angle > 0.0f) turn = 0.0f;
    }
    body->SetAngularVelocity(turn * kDegrees);
    // Measured again, since the clamp may have moved the centre of mass.
    const glm::vec2 arm = body->worldCenterOfMass() - hinge_;
    body->SetVelocity(glm::vec2{-arm.y, arm.x} * turn);
}

void gatCan::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A substring search, so "PlayerIce" counts as well as "Player".
    if (!canSet || collision.gameObject().tag().find("Player") == std::string::npos) return;
    canSound = true;
    canSet = false;
    rearmIn_ = kRearmSeconds;
}

void gatCan::GateSound(const engine::GameObject* target, float minGap) {
    if (!canSound || !Rope || !target || !rigidbody2D) return;
    if (glm::length(rigidbody2D->velocity()) <= kLoudSpeed) return;
    if (glm::distance(Rope->transform().position(), target->transform().position()) < minGap)
        return;
    canSound = false;
    PressButton::PlayShot("GatCan");
}

void gatCan::Update() {
    const float dt = engine::Time::deltaTime();
    if (rearmIn_ > 0.0f) {
        rearmIn_ -= dt;
        if (rearmIn_ <= 0.0f) {
            rearmIn_ = 0.0f;
            canSet = true;
        }
    }
    const bool left = TiltedLeft();
    const int tilt = left ? 1 : -1;
    // A lastTilt_ of 0 marks the first frame, so the starting lean is not noted as a turn.
    if (lastTilt_ != 0 && tilt != lastTilt_)
        ElementUse::Note(ElementUse::Kind::Turned, gameObject().name());
    lastTilt_ = tilt;

    engine::GameObject* target = left ? pos2.get() : pos1.get();
    if (Rope) {
        if (!left) GateSound(target, 0.5f);
        SlideTowards(Rope.get(), target, dt);
        if (left) GateSound(target, 0.5f);
    } else if (guong) {
        engine::Transform& mirror = guong->transform();
        const float goal = left ? 0.0f : 90.0f;
        const float from = mirror.rotation();
        // Wrapping the difference takes the short way round: from 350 to 0 it turns +10, not -350.
        // Capping dt at 1 keeps a long frame from overshooting the goal.
        mirror.SetRotation(from + Wrapped(goal - from) * std::min(dt, 1.0f));
    }
}

}  // namespace game
