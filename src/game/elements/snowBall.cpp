#include "game/elements/snowBall.h"

#include "engine/physics/CircleCollider2D.h"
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
    SetEnabled(true);
    if (auto* c = gameObject().GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
}

void snowBall::Update() {
    transform().Translate({index * engine::Time::deltaTime(), 0.0f});
}

void snowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enabled() || other.gameObject().CompareTag("Ground")) return;
    world().Destroy(gameObject());
}

}  // namespace game
