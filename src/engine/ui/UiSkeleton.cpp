/*
 * Draws a skeleton's mesh inside a UI rect by refilling the mesh on each draw, moving its vertices
 * to window pixels, tinting them and handing them to the backend.
 */
#include "engine/ui/UiSkeleton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

UiSkeleton::UiSkeleton() {
    raycastTarget = false;
}

void UiSkeleton::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<SkeletonAnimation>();
    Bound();
}

// Runs again on each draw, so a skeleton assigned after Awake is also taken out of the world pass.
SkeletonAnimation* UiSkeleton::Bound() {
    SkeletonAnimation* anim = skeleton.get();
    if (anim && anim->drawnInWorld()) anim->SetDrawnInWorld(false);
    return anim;
}

// Skeleton y points up and window y down. With a 100x220 rect at (0,0) and the default fields, a
// unit is 100 pixels, the origin lands at (50,220) and point (0,1) at (50,120).
glm::vec2 UiSkeleton::Place(const UiRect& rect, glm::vec2 p) const {
    const float ppu = rect.h / unitsTall;
    const glm::vec2 at{rect.x + origin.x * rect.w, rect.y + (1.0f - origin.y) * rect.h};
    return {at.x + (flipX ? -p.x : p.x) * ppu, at.y - p.y * ppu};
}

void UiSkeleton::Draw(RenderBackend& backend, const UiDrawArgs& args) {
    SkeletonAnimation* anim = Bound();
    if (!anim || !anim->valid()) {
        if (!warned_)
            Log::Warningf("UI skeleton '{}': {}; nothing is drawn", gameObject().name(),
                          anim ? "its skeleton has no data" : "there is no skeleton animation");
        warned_ = true;
        return;
    }
    warned_ = false;
    const UiRect& r = args.rect;
    // Place divides by unitsTall; the negated test rejects NaN as well as zero.
    if (r.w <= 0.0f || r.h <= 0.0f || !(unitsTall > 0.0f) || !anim->fillMesh) return;
    const Color tint = anim->color() * DrawColor(args.alpha);
    if (tint.a <= 0.0f) return;
    mesh_.Clear();
    mesh_.backend = &backend;
    anim->fillMesh(mesh_);
    if (mesh_.vertices.empty()) return;
    screen_.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Vertex& v = mesh_.vertices[i];
        screen_[i] = {Place(r, v.position), v.color * tint, v.uv};
    }
    SkeletonRenderer::DrawPlaced(backend, mesh_, screen_, scratch_);
}

}  // namespace engine
