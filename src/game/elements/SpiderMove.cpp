/*
 * Shuttles its own object between two markers, flipping it and switching its animation at each
 * arrival.
 */
#include "game/elements/SpiderMove.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void SpiderMove::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
    DetachMarker(pos1);
    DetachMarker(pos2);
    pos = pos1;
}

void SpiderMove::Update() {
    if (!pos) return;
    if (!SlideTowards(&gameObject(), pos.get(), kSpeed * engine::Time::deltaTime())) return;
    engine::Transform& t = transform();
    const glm::vec2 s = t.localScale();
    t.SetLocalScale({s.x, -s.y});
    // Read before `pos` is replaced, because the animation speed depends on the end just reached.
    // If `pos2` is empty, `pos` becomes empty too and the spider stays at `pos1`.
    const bool atFirst = pos.get() == pos1.get();
    pos = atFirst ? pos2 : pos1;
    if (anim) anim->speed = atFirst ? 0.0f : 1.0f;
}

}  // namespace game
