#pragma once
// A keyed animation of a UI panel: its anchored position (as offsets from the panel's rest
// position), its scale and its alpha (through a CanvasGroup) over `length` seconds. Values
// between keys are interpolated with the clip's ease; before the first key a track holds the
// first value, after the last the last. An empty track leaves its value alone.
//
// The usual panel clips are made by the factories: a pop-in ("PanelShow": scale 0.8 -> 1 and
// alpha 0 -> 1) and its reverse ("PanelHide"), a slide from an offset, a fade.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"

namespace engine {

struct UiClip {
    struct Vec2Key {
        float time;
        glm::vec2 value;
    };
    struct FloatKey {
        float time;
        float value;
    };

    std::string name;
    float length = 0.0f;
    Ease ease = Ease::OutQuad;  // between each pair of keys
    std::vector<Vec2Key> position;
    std::vector<Vec2Key> scale;
    std::vector<FloatKey> alpha;

    glm::vec2 PositionAt(float t) const;
    glm::vec2 ScaleAt(float t) const;
    float AlphaAt(float t) const;

    static UiClip Pop(std::string name, float length, bool in);
    static UiClip Slide(std::string name, float length, glm::vec2 from, glm::vec2 to);
    static UiClip Fade(std::string name, float length, float from, float to);
};

}  // namespace engine
