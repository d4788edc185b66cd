#pragma once
// One named animation of a skeleton: timelines of keys, each key with the curve that leads to
// the next key (see Curve.h).
//
//   bone rotate     degrees added to the bone's setup rotation; between keys the angle turns
//                   the short way (a change of more than 180 degrees needs a key in between)
//   bone translate  x, y added to the bone's setup position
//   bone scale      x, y multiplying the bone's setup scale
//   slot color      the slot's colour (#rrggbbaa), replacing the setup colour
//   slot alpha      only the alpha of the slot's colour
//   slot attachment the attachment the slot shows from that key on (empty: none)
//   events          named events with int, float and string values
//
// Before its first key a timeline holds the first key's value, after its last key the last
// value; an attachment timeline changes nothing before its first key. The duration is the time
// of the last key of any timeline, events included.
//
// Apply poses a skeleton at a time with a weight alpha: each keyed value moves from what the
// skeleton has toward the animation's value by alpha (1 replaces it).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/Curve.h"
#include "engine/render/Color.h"

namespace engine {

class Skeleton;

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<float> times;
    std::vector<glm::vec2> values;  // rotate uses x
    std::vector<Curve> curves;      // the curve from key i to key i + 1
};

struct ColorTimeline {
    int slot = 0;
    bool alphaOnly = false;
    std::vector<float> times;
    std::vector<Color> values;
    std::vector<Curve> curves;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
};

struct EventKey {
    float time = 0.0f;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<EventKey> events;  // sorted by time

    // Sets duration to the time of the last key (and sorts the events).
    void Finish();

    // Poses the skeleton at `time` (seconds, already wrapped for loops) with weight alpha.
    // fullWeight (optional): per timeline, bone timelines first, then colour timelines; where
    // it is non-zero that timeline is applied with weight 1 whatever alpha says.
    void Apply(Skeleton& skeleton, float time, float alpha,
               const std::vector<std::uint8_t>* fullWeight = nullptr) const;
    // Which of this animation's bone and colour timelines (in the order fullWeight uses) the
    // other animation keys too.
    std::vector<std::uint8_t> SharedTimelines(const Animation& other) const;
    // The events with from < time <= to (from <= time when includeFrom), in time order.
    void CollectEvents(float from, float to, bool includeFrom,
                       std::vector<const EventKey*>& out) const;
    // Slots whose colour or attachment this animation keys.
    std::vector<int> KeyedSlots() const;

    // Index of the key segment holding t: the last key with time <= t (-1 before the first).
    static int KeyBefore(const std::vector<float>& times, float t);
};

}  // namespace engine
