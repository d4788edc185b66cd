/*
 * Evaluates keyed tracks at a given time and builds the stock panel clips. The three At methods
 * handle an empty track themselves and hand the rest to Sample.
 */
#include "engine/ui/UiClip.h"

#include <algorithm>

namespace engine {
namespace {

// Keys must be non-empty and in ascending time. The ease restarts on each pair of keys: with keys
// at 0 and 2, t = 0.5 gives u = 0.25. Where two keys share a time, that exact time yields the
// earlier value and later times start from the second.
template <class Key, class T>
T Sample(const std::vector<Key>& keys, float t, Ease ease) {
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); i++) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        float e = EaseValue(ease, u);
        return a.value + (b.value - a.value) * e;
    }
    return keys.back().value;
}

}  // namespace

glm::vec2 UiClip::PositionAt(float t) const {
    return position.empty() ? glm::vec2(0.0f) : Sample<Vec2Key, glm::vec2>(position, t, ease);
}

glm::vec2 UiClip::ScaleAt(float t) const {
    return scale.empty() ? glm::vec2(1.0f) : Sample<Vec2Key, glm::vec2>(scale, t, ease);
}

float UiClip::AlphaAt(float t) const {
    return alpha.empty() ? 1.0f : Sample<FloatKey, float>(alpha, t, ease);
}

// For example, a 0.2 s pop-out at t = 0.1 has u = 0.5, which InQuad turns into 0.25: scale 0.95,
// alpha 0.75.
UiClip UiClip::Pop(std::string name, float length, bool in) {
    UiClip c;
    c.name = std::move(name);
    c.length = length;
    c.ease = in ? Ease::OutBack : Ease::InQuad;
    glm::vec2 small{0.8f, 0.8f}, full{1.0f, 1.0f};
    c.scale = {{0.0f, in ? small : full}, {length, in ? full : small}};
    c.alpha = {{0.0f, in ? 0.0f : 1.0f}, {length, in ? 1.0f : 0.0f}};
    return c;
}

UiClip UiClip::Slide(std::string name, float length, glm::vec2 from, glm::vec2 to) {
    UiClip c;
    c.name = std::move(name);
    c.length = length;
    c.ease = Ease::OutCubic;
    c.position = {{0.0f, from}, {length, to}};
    return c;
}

UiClip UiClip::Fade(std::string name, float length, float from, float to) {
    UiClip c;
    c.name = std::move(name);
    c.length = length;
    c.ease = Ease::Linear;
    c.alpha = {{0.0f, from}, {length, to}};
    return c;
}

}  // namespace engine
