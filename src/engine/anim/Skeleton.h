#pragma once
// One posed instance of a SkeletonData: bones with a local pose and world transforms, slots
// with a colour and the attachment they show, a skin, and a colour whose alpha fades the whole
// skeleton.
//
// World transforms: each bone's local pose is translate(x, y) * rotate(rotation) *
// scale(scaleX, scaleY) in its parent's space; UpdateWorldTransform composes them from the
// roots down (a root bone is in the skeleton's own space, which the object's transform then
// places in the world). A bone's world matrix maps bone space to skeleton space:
//   (px, py) -> (a * px + b * py + worldX, c * px + d * py + worldY)
//
// Attachments are looked up by the slot's attachment name in the skin, then in the data's
// "default" skin; a name found in neither shows nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/render/Bounds.h"

namespace engine {

struct SkeletonMesh;
class RenderBackend;

struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;  // local pose
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;

    glm::vec2 LocalToSkeleton(glm::vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    // The world rotation of the bone's x axis, in degrees.
    float worldRotation() const;
    glm::vec2 worldPosition() const { return {worldX, worldY}; }
    // Where the bone ends (its length along its x axis), in skeleton space.
    glm::vec2 tip() const { return LocalToSkeleton({data ? data->length : 0.0f, 0.0f}); }
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    std::string attachmentName;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataShared() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and attachments back to the setup pose (attachments looked up in the current
    // skin).
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // A skin of the data by name; false (with a warning naming the skeleton and the skin, and
    // the skin unchanged) when there is none.
    bool SetSkin(std::string_view name);
    // Any skin, e.g. a composed one; nullptr: only the default skin.
    void SetSkin(std::shared_ptr<const Skin> skin);
    const Skin* skin() const { return skin_.get(); }
    // Makes a skin from the named skins in order (later ones win per slot and attachment
    // name). Unknown names are left out with a warning. The skin is not set.
    std::shared_ptr<Skin> ComposeSkin(std::string name,
                                      const std::vector<std::string>& skinNames) const;

    const Attachment* GetAttachment(int slot, std::string_view name) const;
    // Shows the named attachment in the slot (empty: none). False (with a warning) for an
    // unknown slot or an attachment name no skin has.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // The same by slot index, without messages (what animations use).
    void SetSlotAttachment(int slot, std::string_view attachment);

    Color color = Color::White();  // multiplies every drawn colour
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Appends the drawn triangles, slots in draw order, in skeleton space. Pieces with the same
    // texture in a row share a batch. backend (optional) makes the textures of patterned shapes
    // and PNG sprites; without one those draw flat in their pattern's first colour.
    void FillMesh(SkeletonMesh& mesh, RenderBackend* backend = nullptr) const;
    // The box around every attachment in the current pose (empty box at the origin when
    // nothing shows).
    Bounds ComputeBounds() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
