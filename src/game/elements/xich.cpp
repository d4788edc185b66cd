/*
 * Winds one chain segment: Update steps the drawn height and the collider height while the shared
 * len is set, Apply writes both, and KeepEnd then carries the hanging object along.
 */
#include "game/elements/xich.h"

#include "engine/time/Time.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

float xich::height() const {
    return sr ? sr->shape().size.y : 0.0f;
}

void xich::Apply(float h, float c) {
    if (sr) {
        engine::Shape shape = sr->shape();
        shape.size.y = h;
        sr->SetShape(shape);
    }
    if (col) {
        col->SetSize({col->size().x, c});
        // Half the height downwards keeps the collider's top at its origin: c = 8.2 gives an
        // offset of -4.1 and a span from 0 to -8.2.
        col->SetOffset({0.0f, -c * 0.5f});
    }
}

void xich::Awake() {
    if (!sr) sr = gameObject().GetComponent<engine::ShapeRenderer>();
    if (!col) col = gameObject().GetComponentInChildren<engine::CapsuleCollider2D>();
}

void xich::Start() {
    len = false;
    KeepEnd();
}

void xich::Update() {
    if (!len || engine::Time::timeScale() <= 0.0f) return;  // paused: the chain waits too
    float h = height();
    float c = col ? col->size().y : 0.0f;
    if (xichlen) {
        h -= 0.01f;
        if (h <= kShortest) {
            // As len is shared, segments updated later in this frame already skip their step.
            len = false;
            // The last step is clamped: h 0.355 would become 0.345 and is set to 0.35.
            h = kShortest;
            c = kShortestCollider;
        } else {
            c -= 0.02f;
        }
    } else {
        h += 0.01f;
        if (h >= kLongest) {
            len = false;
            h = kLongest;
            c = kLongestCollider;
        } else {
            c += 0.02f;
        }
    }
    Apply(h, c);
    // Must follow Apply, because height() reads the size back from the renderer.
    KeepEnd();
}

void xich::KeepEnd() {
    if (!end) return;
    const glm::vec2 at = transform().TransformPoint({0.0f, -height()});
    if (auto* body = end->GetComponent<engine::Rigidbody2D>())
        body->MovePosition(at);
    else
        end->transform().SetPosition(at);
}

}  // namespace game
