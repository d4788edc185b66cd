#pragma once
// The states, parameters and transitions of a ClipAnimator, as read from our JSON format
// (documented in docs/animation.md). Shared, read-only; many animators use one controller.
//
// A state keys properties of its object or of a descendant (by a path of child names, "Lid" or
// "Door/Lid"): local position, rotation and scale, visibility (the renderers' enabled flag),
// active (the object's active flag) and colour (the renderers' colour). Transform and colour
// tracks interpolate linearly (or by an ease, or stepped); visibility and active always step.
// A state lasts `duration` seconds (default: its last key or event) and loops or holds its end.
//
// Transitions go from a state (or from any state) to another when all their conditions hold:
// triggers (set, consumed by the transition that uses them) and bools (equal to a value), and,
// when an exit time is given, once the state has played that fraction of its duration (a
// transition with no conditions needs an exit time).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

struct ClipTrack {
    enum class Property { Position, Rotation, Scale, Visible, Active, Color };
    std::string target;  // child path; empty: the animator's own object
    Property property = Property::Position;
    bool stepped = false;
    Ease ease = Ease::Linear;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // position/scale: x, y; rotation/visible/active: x; colour

    glm::vec4 Sample(float t) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string method;
};

struct ClipState {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time
};

struct ClipParameter {
    enum class Kind { Trigger, Bool };
    std::string name;
    Kind kind = Kind::Bool;
    bool defaultValue = false;
};

struct ClipCondition {
    int parameter = 0;
    bool value = true;  // bools: the value wanted
};

struct ClipTransition {
    int from = -1;  // -1: any state (but not into itself)
    int to = 0;
    std::vector<ClipCondition> conditions;
    std::optional<float> exitTime;  // fraction of the from state's duration
};

class ClipController {
public:
    std::string name;  // the file it came from
    std::vector<ClipState> states;
    std::vector<ClipParameter> parameters;
    std::vector<ClipTransition> transitions;  // checked in this order
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    struct Result {
        std::shared_ptr<const ClipController> controller;  // nullptr when the load failed
        std::vector<std::string> errors;                   // also written as error lines
    };
    // Any error fails the whole load (states and transitions depend on each other); every
    // message names the file and the state, track, parameter or transition.
    static Result Parse(std::string_view text, std::string_view source);
    // A content resource by name, read once.
    static std::shared_ptr<const ClipController> Load(std::string_view name);
    static void ClearCache();
};

}  // namespace engine
