#pragma once
// The shared, read-only description of a skeleton, as loaded from its JSON file (see
// SkeletonJson.h and docs/animation.md): bones (parents first), slots in draw order, skins,
// events and animations. Many Skeleton instances use one SkeletonData.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/render/Color.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone (always before this one); -1 for a root
    float length = 0.0f;
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f, scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // shown in the setup pose; empty: none
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class SkeletonData {
public:
    std::string name;  // the file it came from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, std::shared_ptr<const Skin>, std::less<>> skins;
    std::vector<EventData> events;
    std::map<std::string, Animation, std::less<>> animations;

    int FindBone(std::string_view name) const;  // -1 when unknown
    int FindSlot(std::string_view name) const;
    int FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    std::shared_ptr<const Skin> FindSkinShared(std::string_view name) const;
    // The "default" skin (nullptr when the file has none).
    const Skin* defaultSkin() const { return FindSkin("default"); }
};

}  // namespace engine
