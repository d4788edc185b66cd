/*
 * Flies a thrown ball sideways until it hits something or goes too far. Start leaves the ball
 * disabled while it is held, and Throw enables it and picks the limits that Gone checks after each
 * move.
 */
#include "game/elements/snowBall.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

void snowBall::Awake() {
    SB = this;
}

void snowBall::Start() {
    // A throw before the first frame keeps the ball flying.
    if (thrown_) return;
    SetEnabled(false);
    if (auto* c = gameObject().GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
}

void snowBall::Throw() {
    thrown_ = true;
    thrownX_ = transform().position().x;
    // Stays empty when no camera uses boundaries, and Gone then measures the distance from
    // thrownX_.
    bounds_ = nullptr;
    for (engine::FollowCamera* camera : world().FindObjectsOfType<engine::FollowCamera>())
        if (camera->useBoundaries) bounds_ = camera;
    SetEnabled(true);
    if (auto* c = gameObject().GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
}

void snowBall::Update() {
    // The sign of index sets the direction.
    transform().Translate({index * engine::Time::deltaTime(), 0.0f});
    if (Gone()) world().Destroy(gameObject());
}

bool snowBall::Gone() const {
    const float x = transform().position().x;
    if (const engine::FollowCamera* camera = bounds_.get())
        return x < camera->minX - 1.0f || x > camera->maxX + 1.0f;
    return std::abs(x - thrownX_) > kMaxFlight;
}

void snowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    // A held ball is disabled and ignores contacts; a flying one passes through "Ground".
    if (!enabled() || other.gameObject().CompareTag("Ground")) return;
    world().Destroy(gameObject());
}

}  // namespace game
