/*
 * Poses a skeleton and turns it into drawable triangles. The shared data stays unchanged, while
 * each Skeleton holds its own bones and slots, matched to the data by index. Local bone values are
 * set first, UpdateWorldTransform then derives the world matrices, and FillMesh and ComputeBounds
 * read those, so they show stale positions if it wasn't called after a change. What a slot shows
 * is a name resolved through the current skin and then the default skin.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SkeletonRenderer.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Without a backend there is no texture, so FillMesh skips PNG pieces and draws their fallback
// shapes. PNG textures are looked up in the backend's cache under a prefixed key before being
// loaded.
TextureId TextureOf(const AttachmentPiece& piece, RenderBackend* backend) {
    if (!backend) return kNoTexture;
    if (!piece.png.empty()) {
        std::string key = "png:" + piece.png;
        if (const TextureId* id = backend->FindCachedTexture(key)) return *id;
        TextureId tex = backend->LoadTexture(piece.png);
        backend->CacheTexture(key, tex);
        return tex;
    }
    if (piece.pattern.kind != PatternKind::None)
        return ProceduralTexture::Get(*backend, piece.pattern, piece.patternSize);
    return kNoTexture;
}

}  // namespace

// The direction of the bone's x axis in degrees, from -180 to 180: a = 0, c = 1 gives 90. A
// negative x scale turns the result by 180.
float Bone::worldRotation() const {
    return std::atan2(c, a) / kDegToRad;
}

// Bones and slots point into the data, which data_ keeps alive. The setup pose must come before
// the world transform, which is computed from it.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        SetSlotAttachment(static_cast<int>(i), slots_[i].data->attachment);
    }
}

// Walks the bones once in index order, so a parent must stand before its children in the data;
// otherwise a child would use its parent's old matrix. For a parent at (10, 0) turned by 90
// degrees with scale 1, a child at local (5, 0) lands at (10, 5).
void Skeleton::UpdateWorldTransform() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        float r = b.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // Local matrix [la lb; lc ld] = rotate * scale.
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        int p = b.data->parent;
        if (p < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
        } else {
            const Bone& pb = bones_[p];
            b.a = pb.a * la + pb.b * lc;
            b.b = pb.a * lb + pb.b * ld;
            b.c = pb.c * la + pb.d * lc;
            b.d = pb.c * lb + pb.d * ld;
            b.worldX = pb.a * b.x + pb.b * b.y + pb.worldX;
            b.worldY = pb.c * b.x + pb.d * b.y + pb.worldY;
        }
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    auto skin = data_->FindSkinShared(name);
    if (!skin) {
        Log::Warningf("skeleton '{}': no skin '{}'", data_->name, name);
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

// Slots hold raw pointers that may lead into the old skin, so they are resolved again as soon as
// it is released. A name that neither skin has shows nothing but is kept, and can show again with
// a later skin. A null skin leaves just the default one.
void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    skin_ = std::move(skin);
    // The slots keep their attachment names; what the names show comes from the new skin.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].attachment = slots_[i].attachmentName.empty()
                                   ? nullptr
                                   : GetAttachment(static_cast<int>(i), slots_[i].attachmentName);
}

std::shared_ptr<Skin> Skeleton::ComposeSkin(std::string name,
                                            const std::vector<std::string>& skinNames) const {
    auto out = std::make_shared<Skin>(std::move(name));
    for (const std::string& n : skinNames) {
        if (const Skin* s = data_->FindSkin(n))
            out->AddSkin(*s);
        else
            Log::Warningf("skeleton '{}': no skin '{}' to compose '{}'", data_->name, n,
                          out->name());
    }
    return out;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, name)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->GetAttachment(slot, name);
    return nullptr;
}

// Checks both names before touching the slot, so a failed call leaves it as it was. An empty
// attachment name clears the slot.
bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    int i = data_->FindSlot(slot);
    if (i < 0) {
        Log::Warningf("skeleton '{}': no slot '{}'", data_->name, slot);
        return false;
    }
    if (!attachment.empty() && !GetAttachment(i, attachment)) {
        Log::Warningf("skeleton '{}': slot '{}' has no attachment '{}' in its skins", data_->name,
                      slot, attachment);
        return false;
    }
    SetSlotAttachment(i, attachment);
    return true;
}

// Takes a valid slot index and gives no warning: a name found in no skin is stored with a null
// attachment.
void Skeleton::SetSlotAttachment(int slot, std::string_view attachment) {
    Slot& s = slots_[slot];
    s.attachmentName.assign(attachment);
    s.attachment = attachment.empty() ? nullptr : GetAttachment(slot, attachment);
}

// Appends to the mesh without clearing it, in slot order, so later slots are drawn over earlier
// ones.
void Skeleton::FillMesh(SkeletonMesh& mesh, RenderBackend* backend) const {
    for (const Slot& slot : slots_) {
        if (!slot.attachment) continue;
        Color base = color * slot.color * slot.attachment->color;
        if (base.a <= 0.0f) continue;
        const Bone& bone = bones_[slot.data->bone];
        const auto& pieces = slot.attachment->Pieces();
        // A PNG piece that loads hides the shapes kept as its fallback.
        bool pngLoaded = false;
        for (const AttachmentPiece& piece : pieces) {
            // Works only if the PNG piece comes before its fallback shapes in the list.
            if (piece.fallback && pngLoaded) continue;
            TextureId tex = TextureOf(piece, backend);
            if (!piece.png.empty()) {
                if (tex == kNoTexture) continue;
                pngLoaded = true;
            }
            Color c = base * piece.color;
            if (tex == kNoTexture && piece.pattern.kind != PatternKind::None)
                c = c * piece.pattern.a;
            // Only neighbours with the same texture share a batch, which keeps the drawing order:
            // textures A, A, B, A make three batches.
            if (mesh.batches.empty() || mesh.batches.back().texture != tex)
                mesh.batches.push_back({tex, static_cast<int>(mesh.indices.size()), 0});
            // Piece indices count from the piece's own first point: with 4 vertices already in the
            // mesh, index 2 becomes 6.
            int first = static_cast<int>(mesh.vertices.size());
            bool uv = tex != kNoTexture && piece.uvs.size() == piece.points.size();
            for (std::size_t k = 0; k < piece.points.size(); ++k)
                mesh.vertices.push_back(
                    {bone.LocalToSkeleton(piece.points[k]), c, uv ? piece.uvs[k] : glm::vec2(0)});
            for (int idx : piece.indices)
                mesh.indices.push_back(first + idx);
            mesh.batches.back().indexCount += static_cast<int>(piece.indices.size());
        }
    }
}

// Starts from the first point found, so the origin isn't included by accident; with no points the
// result is a value-initialised Bounds. Unlike FillMesh, it also counts fully transparent slots
// and fallback pieces.
Bounds Skeleton::ComputeBounds() const {
    bool any = false;
    Bounds out{};
    for (const Slot& slot : slots_) {
        if (!slot.attachment) continue;
        const Bone& bone = bones_[slot.data->bone];
        for (const AttachmentPiece& piece : slot.attachment->Pieces())
            for (glm::vec2 p : piece.points) {
                glm::vec2 q = bone.LocalToSkeleton(p);
                if (!any) out = Bounds::Around(q);
                out.Encapsulate(q);
                any = true;
            }
    }
    return out;
}

}  // namespace engine
