/*
 * Looks up parts of a skeleton by name: bones, slots and events by a linear scan that gives the
 * first match's index, animations and skins through their maps.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

int SkeletonData::FindBone(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindEvent(std::string_view n) const {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].name == n) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : &it->second;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
    auto it = skins.find(n);
    return it == skins.end() ? nullptr : it->second.get();
}

// Shares ownership, so the skin can outlive this data; the raw pointer from FindSkin lasts only
// while something still owns the skin.
std::shared_ptr<const Skin> SkeletonData::FindSkinShared(std::string_view n) const {
    auto it = skins.find(n);
    return it == skins.end() ? nullptr : it->second;
}

}  // namespace engine
