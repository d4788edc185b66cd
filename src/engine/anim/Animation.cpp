/*
 * Samples the key timelines of an animation and blends the values onto a Skeleton's bones and
 * slots. Apply finds the key segment with KeyBefore, interpolates along that segment's curve and
 * moves the current pose toward the result by a weight. SharedTimelines yields the flags that
 * Apply takes as fullWeight, so both must walk the bone timelines and then the colour timelines in
 * the same order. Finish has to run before CollectEvents, which relies on sorted events.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// An angle difference brought into -180..180, so rotations turn the short way.
float Wrap180(float degrees) {
    // fmod leaves less than a full turn either way, so one correction is enough: 350 becomes -10,
    // -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

// The value of a vec2 timeline at t; rotate timelines interpolate the short way.
glm::vec2 Sample(const BoneTimeline& tl, float t) {
    int i = Animation::KeyBefore(tl.times, t);
    if (i < 0) return tl.values.front();
    if (i + 1 >= static_cast<int>(tl.times.size())) return tl.values[i];
    float span = tl.times[i + 1] - tl.times[i];
    float p = span > 0.0f ? tl.curves[i].Apply((t - tl.times[i]) / span) : 1.0f;
    glm::vec2 a = tl.values[i], b = tl.values[i + 1];
    // From 170 to -170 the difference is -340, which wraps to 20, so halfway gives 180 rather than
    // 0.
    if (tl.property == BoneTimeline::Property::Rotate) return {a.x + Wrap180(b.x - a.x) * p, 0.0f};
    return a + (b - a) * p;
}

Color Sample(const ColorTimeline& tl, float t) {
    int i = Animation::KeyBefore(tl.times, t);
    if (i < 0) return tl.values.front();
    if (i + 1 >= static_cast<int>(tl.times.size())) return tl.values[i];
    float span = tl.times[i + 1] - tl.times[i];
    float p = span > 0.0f ? tl.curves[i].Apply((t - tl.times[i]) / span) : 1.0f;
    return Color::Lerp(tl.values[i], tl.values[i + 1], p);
}

}  // namespace

int Animation::KeyBefore(const std::vector<float>& times, float t) {
    // With times 0, 1, 1, 2 and t = 1, upper_bound stops at index 3 and the result is 2: of keys
    // at the same time the last one counts.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return static_cast<int>(it - times.begin()) - 1;
}

void Animation::Finish() {
    // Stable, so events at the same time keep their given order. Sorting first also makes
    // events.back() the latest one below.
    std::stable_sort(events.begin(), events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    float d = 0.0f;
    for (const auto& t : bones)
        if (!t.times.empty()) d = std::max(d, t.times.back());
    for (const auto& t : colors)
        if (!t.times.empty()) d = std::max(d, t.times.back());
    for (const auto& t : attachments)
        if (!t.times.empty()) d = std::max(d, t.times.back());
    if (!events.empty()) d = std::max(d, events.back().time);
    duration = d;
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha,
                      const std::vector<std::uint8_t>* fullWeight) const {
    auto& bonesOut = skeleton.bones();
    auto& slotsOut = skeleton.slots();
    std::size_t index = 0;
    for (const BoneTimeline& tl : bones) {
        float w = fullWeight && (*fullWeight)[index] ? 1.0f : alpha;
        // Counted before the skip below, or an empty timeline would shift the flags of those after
        // it.
        ++index;
        if (tl.times.empty() || w <= 0.0f) continue;
        Bone& bone = bonesOut[tl.bone];
        const BoneData& setup = *bone.data;
        glm::vec2 v = Sample(tl, time);
        switch (tl.property) {
            case BoneTimeline::Property::Rotate: {
                float target = setup.rotation + v.x;
                // Blends from the pose so far: from 350 toward 10 at w = 0.5 adds 10, giving 360.
                bone.rotation += Wrap180(target - bone.rotation) * w;
                break;
            }
            case BoneTimeline::Property::Translate:
                bone.x += (setup.x + v.x - bone.x) * w;
                bone.y += (setup.y + v.y - bone.y) * w;
                break;
            case BoneTimeline::Property::Scale:
                bone.scaleX += (setup.scaleX * v.x - bone.scaleX) * w;
                bone.scaleY += (setup.scaleY * v.y - bone.scaleY) * w;
                break;
        }
    }
    for (const ColorTimeline& tl : colors) {
        float w = fullWeight && (*fullWeight)[index] ? 1.0f : alpha;
        ++index;
        if (tl.times.empty() || w <= 0.0f) continue;
        Slot& slot = slotsOut[tl.slot];
        Color c = Sample(tl, time);
        if (tl.alphaOnly)
            slot.color.a += (c.a - slot.color.a) * w;
        else
            slot.color = Color::Lerp(slot.color, c, w);
    }
    // Attachments cannot be blended: a weight above zero switches them outright, and fullWeight
    // has no entries for them.
    if (alpha <= 0.0f) return;
    for (const AttachmentTimeline& tl : attachments) {
        int i = KeyBefore(tl.times, time);
        if (i < 0) continue;
        if (slotsOut[tl.slot].attachmentName != tl.names[i])
            skeleton.SetSlotAttachment(tl.slot, tl.names[i]);
    }
}

std::vector<std::uint8_t> Animation::SharedTimelines(const Animation& other) const {
    std::vector<std::uint8_t> out;
    out.reserve(bones.size() + colors.size());
    for (const BoneTimeline& t : bones)
        out.push_back(std::any_of(
            other.bones.begin(), other.bones.end(),
            [&](const BoneTimeline& o) { return o.bone == t.bone && o.property == t.property; }));
    for (const ColorTimeline& t : colors)
        out.push_back(std::any_of(other.colors.begin(), other.colors.end(),
                                  [&](const ColorTimeline& o) { return o.slot == t.slot; }));
    return out;
}

// Leaving out `from` lets back-to-back calls deliver an event once: one at 0.5 falls in 0.4 to
// 0.5, not in 0.5 to 0.6. The pointers refer into events, so they last only while it is unchanged.
void Animation::CollectEvents(float from, float to, bool includeFrom,
                              std::vector<const EventKey*>& out) const {
    for (const EventKey& e : events) {
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time >= from)) out.push_back(&e);
    }
}

std::vector<int> Animation::KeyedSlots() const {
    std::vector<int> out;
    for (const auto& t : colors)
        out.push_back(t.slot);
    for (const auto& t : attachments)
        out.push_back(t.slot);
    // unique drops only neighbouring duplicates, so equal slots must first be brought together.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
