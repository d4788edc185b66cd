/*
 * Drives a skeleton through time. While enabled, the component is joined to its world's
 * AnimationSystem, whose callback runs AnimationStep and so Advance, which poses the skeleton that
 * the fillMesh hook hands to the renderer. skeleton_ and state_ are created and cleared as a pair
 * from the same data, so a null check on one covers both. Without data the calls return early,
 * some of them with a warning.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() {
    // The hook looks at skeleton_ when it is called, so replacing or clearing the data needs no
    // new hook.
    fillMesh = [this](SkeletonMesh& mesh) {
        if (skeleton_) skeleton_->FillMesh(mesh, mesh.backend);
    };
}

SkeletonAnimation::~SkeletonAnimation() {
    // joined_ is null after OnDisable, so this leaves the system just when the component is
    // destroyed while still joined.
    if (joined_) AnimationSystem::Leave(*joined_, *this);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
}

bool SkeletonAnimation::LoadSkeleton(std::string_view name) {
    auto data = SkeletonJson::Load(name);
    if (!data) {
        Log::Errorf("object '{}': skeleton '{}' could not be loaded", gameObject().name(), name);
        return false;
    }
    SetSkeletonData(std::move(data));
    return true;
}

void SkeletonAnimation::Warn(std::string_view what) const {
    Log::Warningf("object '{}': {} (it has no skeleton data)", gameObject().name(), what);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name,
                                                            bool loop) {
    if (!state_) {
        Warn(fmt::format("cannot play '{}'", name));
        return nullptr;
    }
    return state_->SetAnimation(track, name, loop);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name,
                                                            bool loop, float delay) {
    if (!state_) {
        Warn(fmt::format("cannot queue '{}'", name));
        return nullptr;
    }
    return state_->AddAnimation(track, name, loop, delay);
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    if (!skeleton_) {
        Warn(fmt::format("no duration for '{}'", name));
        return 0.0f;
    }
    const Animation* a = skeleton_->data().FindAnimation(name);
    if (!a) {
        Log::Warningf("skeleton '{}': no animation '{}'", skeleton_->data().name, name);
        return 0.0f;
    }
    return a->duration;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!skeleton_) {
        Warn(fmt::format("cannot wear skin '{}'", name));
        return false;
    }
    return skeleton_->SetSkin(name);
}

void SkeletonAnimation::SetSkin(std::shared_ptr<const Skin> skin) {
    if (!skeleton_) {
        Warn("cannot wear a skin");
        return;
    }
    skeleton_->SetSkin(std::move(skin));
}

void SkeletonAnimation::SetAlpha(float a) {
    if (skeleton_) skeleton_->SetAlpha(a);
}

float SkeletonAnimation::alpha() const {
    return skeleton_ ? skeleton_->alpha() : 1.0f;
}

void SkeletonAnimation::Advance(float dt) {
    if (!skeleton_) return;
    state_->Update(dt);
    // A callback may have replaced or cleared the data.
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    // The callback runs between Apply and the world transforms, so bones it moves are not
    // overwritten by the animation and show in this same step. It may also clear the data, hence
    // another check after it.
    if (onPoseApplied) onPoseApplied(*this);
    if (skeleton_) skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Awake() {
    if (!skeleton_ && !skeletonName.empty()) LoadSkeleton(skeletonName);
    if (!skeleton_) return;
    if (!startSkin.empty()) skeleton_->SetSkin(startSkin);
    // Comes after the skin so that the setup attachments are looked up in the start skin.
    skeleton_->SetSlotsToSetupPose();
    if (!startAnimation.empty()) state_->SetAnimation(0, startAnimation, startLoop);
    // A zero step poses the skeleton now instead of at the first animation phase.
    Advance(0.0f);
}

void SkeletonAnimation::OnEnable() {
    SkeletonRenderer::OnEnable();
    // Remembers which world was joined, so that OnDisable and the destructor leave that same one.
    joined_ = &world();
    AnimationSystem::Join(*joined_, *this, [this] { AnimationStep(); });
}

void SkeletonAnimation::OnDisable() {
    SkeletonRenderer::OnDisable();
    if (joined_) AnimationSystem::Leave(*joined_, *this);
    joined_ = nullptr;
}

void SkeletonAnimation::AnimationStep() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
