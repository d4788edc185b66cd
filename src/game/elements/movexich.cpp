/*
 * Places a row of chain links along a segment and shifts them by a wrapped offset while xich::len
 * is set. Place also runs while the chain is stopped, so links still appear or hide as the
 * segment's height changes.
 */
#include "game/elements/movexich.h"

#include <cmath>

#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/xich.h"

namespace game {

void movexich::Start() {
    rend = gameObject().GetComponent<engine::ShapeRenderer>();
    started_ = engine::Time::time();
    Place();
}

void movexich::Update() {
    if (xich::len) {
        const double run = (engine::Time::time() - started_) * scrollSpeed;
        // At speed 0.5, one second gives 0.5, which wraps to 0.02.
        offset_ = static_cast<float>(std::fmod(run, static_cast<double>(kLinkSpacing)));
        // A negative scrollSpeed leaves a negative remainder.
        if (offset_ < 0.0f) offset_ += kLinkSpacing;
    }
    Place();
}

void movexich::Place() {
    // Without a renderer the height is 0 and the links are all hidden.
    const float h = rend ? rend->shape().size.y : 0.0f;
    for (std::size_t i = 0; i < links.size(); i++) {
        engine::GameObject* link = links[i].get();
        if (!link) continue;
        const float y = offset_ + static_cast<float>(i) * kLinkSpacing + kLinkSpacing * 0.5f;
        link->transform().SetLocalPosition({0.0f, -y});
        link->SetActive(y <= h - kLinkSpacing * 0.25f);
    }
}

}  // namespace game
