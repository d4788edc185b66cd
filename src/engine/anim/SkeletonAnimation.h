#pragma once
// The skeletal animation component: a Skeleton, its AnimationState and the drawing of both.
// It is a SkeletonRenderer, so it sorts by its sorting layer and order in layer like every
// renderer and multiplies its colours by the renderer colour.
//
//   auto& anim = go.AddComponent<SkeletonAnimation>();
//   anim.LoadSkeleton("skeletons/boy");       // or skeletonName before Awake, or SetSkeletonData
//   anim.state()->SetAnimation(0, "boy_idle", true);
//   anim.SetSortingLayer("Characters");
//
// Each frame, in the animation phase (after LateUpdate and the tweens), it advances the state
// by the frame time (Time::deltaTime(), or the unscaled time with unscaledTime), applies it to
// the skeleton, calls onPoseApplied (for code that moves bones) and updates the world
// transforms; the render phase then draws the posed skeleton. A disabled component neither
// advances nor draws.
//
// Without skeleton data (none set, or the file failed to load) skeleton() and state() are
// nullptr and nothing is drawn; every convenience call below is then a warning naming the
// object, not a crash.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/SkeletonRenderer.h"

namespace engine {

class SkeletonAnimation : public SkeletonRenderer {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // Read at Awake when no data was set yet: a content resource name, the skin and the
    // animation to start with (looping as startLoop says) on track 0.
    std::string skeletonName;
    std::string startSkin;
    std::string startAnimation;
    bool startLoop = true;
    bool unscaledTime = false;
    std::function<void(SkeletonAnimation&)> onPoseApplied;

    // Replaces skeleton and state (nullptr clears both). The skeleton starts in its setup pose.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // By content resource name; false (after the loader's error lines) when it cannot load.
    bool LoadSkeleton(std::string_view name);

    Skeleton* skeleton() { return skeleton_.get(); }
    AnimationState* state() { return state_.get(); }
    bool valid() const { return skeleton_ != nullptr; }

    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);
    // The duration of a named animation of the data (0, with a warning, when there is none).
    float AnimationDuration(std::string_view name) const;
    bool SetSkin(std::string_view name);
    void SetSkin(std::shared_ptr<const Skin> skin);
    // The skeleton's alpha (1 opaque, 0 invisible).
    void SetAlpha(float alpha);
    float alpha() const;

    // One step: state update by dt, apply, pose callback, world transforms. Advance(0) shows a
    // change (a new skin, a new animation) at once.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Warn(std::string_view what) const;
    void AnimationStep();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    World* joined_ = nullptr;
};

}  // namespace engine
