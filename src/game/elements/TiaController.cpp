#include "game/elements/TiaController.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/ElementUse.h"
#include "game/elements/Slide.h"

namespace game {
namespace {

// `from` turned towards `to` (degrees) by the fraction `t` of the shorter way round.
float TurnTowards(float from, float to, float t) {
    float gap = std::fmod(to - from, 360.0f);
    if (gap > 180.0f) gap -= 360.0f;
    if (gap < -180.0f) gap += 360.0f;
    return from + gap * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void TiaController::Start() {
    DetachMarker(guong2);
}

void TiaController::Update() {
    x = std::clamp(transform().localPosition().x * angle, -kMaxAngle, kMaxAngle);
    const float t = engine::Time::deltaTime();
    if (guong) guong->transform().SetRotation(TurnTowards(guong->transform().rotation(), x, t));
    if (guong2)
        guong2->transform().SetRotation(TurnTowards(guong2->transform().rotation(), 2.0f * x, t));
}

void RailKnob::FixedUpdate() {
    engine::Transform& t = transform();
    const glm::vec2 at = t.position();
    const glm::vec2 size{halfWidth * 2.0f, halfWidth * 2.0f};
    float localX = t.localPosition().x;
    bool byCharacter = false;  // a character touches it (one push lasts while it does)
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at, size, 0.0f)) {
        engine::GameObject& o = c->gameObject();
        const bool character = o.CompareTag("Player") || o.CompareTag("PlayerIce");
        if (!character && !o.CompareTag("box")) continue;
        byCharacter = byCharacter || character;
        const engine::Bounds2D b = c->bounds();
        // Out to the side away from the pusher, in the rail's frame.
        const float worldX = b.center.x < at.x ? b.max().x + halfWidth : b.min().x - halfWidth;
        localX =
            std::clamp(t.parent() ? t.parent()->InverseTransformPoint({worldX, at.y}).x : worldX,
                       -range, range);
    }
    const bool moved = localX != t.localPosition().x;
    if (moved) t.SetLocalPosition({localX, t.localPosition().y});
    // One turn per push: the first move by a character since it last came to touch the knob.
    if (!byCharacter) {
        pushed_ = false;
    } else if (moved && !pushed_) {
        pushed_ = true;
        ElementUse::Note(ElementUse::Kind::Turned,
                         t.parent() ? t.parent()->gameObject().name() : name());
    }
}

}  // namespace game
