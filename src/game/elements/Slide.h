#pragma once
// The straight slides the level elements share: gates, knobs, saws, blades and enemies move
// towards a marker by at most a step per frame and stop on it; their end markers are detached
// from their parents when the element starts, so they keep their world positions while the
// element moves.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace game {

// `from` moved towards `to` by at most `maxStep`, landing on `to` when it is that close.
inline glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float maxStep) {
    const glm::vec2 gap = to - from;
    const float d = glm::length(gap);
    if (d <= maxStep || d == 0.0f) return to;
    return from + gap / d * maxStep;
}

inline float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// Slides `object` (its world position) towards `target`'s by at most `maxStep`. Returns true
// when it stands on the target afterwards. Either missing: nothing moves, false.
inline bool SlideTowards(engine::GameObject* object, const engine::GameObject* target,
                         float maxStep) {
    if (!object || !target) return false;
    const glm::vec2 to = target->transform().position();
    const glm::vec2 at = MoveTowards(object->transform().position(), to, maxStep);
    object->transform().SetPosition(at);
    return at == to;
}

// Detaches a marker from its parent to the scene root, keeping its world position.
inline void DetachMarker(engine::GameObject* marker) {
    if (marker) marker->transform().SetParent(nullptr, true);
}

inline void DetachMarker(const engine::Ref<engine::GameObject>& marker) {
    DetachMarker(marker.get());
}

}  // namespace game
