#include "game/core/TransitionFX.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/KeepAlive.h"

namespace game {
namespace {
// Rounding of the summed frame times must not cost a whole extra frame.
constexpr float kSnap = 1e-4f;
}  // namespace

void TransitionFX::Awake() {
    if (!gameObject().GetComponent<KeepAlive>()) gameObject().AddComponent<KeepAlive>();
    // Uncover once the new scene is up, when it was this transition that covered the screen.
    sceneListener_ = world().AddSceneLoadedListener([this](int) {
        if (fadeDone && state_ == &kMaskIn) EndFade();
    });
}

void TransitionFX::OnDestroy() {
    if (sceneListener_) world().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void TransitionFX::StartFade(std::function<void()> action) {
    fadeDone = false;
    myAction = std::move(action);
    Play(kMaskIn);
}

void TransitionFX::EndFadeAction() {
    fadeDone = true;
    // Moved out first: the action may start another fade, which sets myAction anew.
    std::function<void()> action = std::move(myAction);
    myAction = nullptr;
    if (action) action();
}

void TransitionFX::EndFade() {
    Play(kMaskOut);
}

void TransitionFX::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (state_ == &kMaskIn) {
        if (fadeDone) return;  // covered; waits for the scene
        cover_ = maskInDuration > 0.0f ? cover_ + dt / maskInDuration : 1.0f;
        if (cover_ >= 1.0f - kSnap) {
            cover_ = 1.0f;
            EndFadeAction();
        }
    } else if (state_ == &kMaskOut) {
        cover_ = maskOutDuration > 0.0f ? cover_ - dt / maskOutDuration : 0.0f;
        if (cover_ <= kSnap) {
            cover_ = 0.0f;
            Play(kIdle);
        }
    }
}

}  // namespace game
