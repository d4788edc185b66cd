#include "game/core/TransitionFX.h"

#include <utility>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/KeepAlive.h"

namespace game {
namespace {
// Rounding of the summed frame times must not cost a whole extra frame.
constexpr float kSnap = 1e-4f;
// Over the world, the UI and the ad overlays.
constexpr int kMaskOrder = 200;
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
    // Only a render system that still exists can lose the overlay.
    if (maskOverlay_ && engine::RenderSystem::Of(world()) == maskSystem_)
        maskSystem_->RemoveOverlay(maskOverlay_);
    maskOverlay_ = 0;
    maskSystem_ = nullptr;
}

void TransitionFX::BindMask() {
    engine::RenderSystem* system = engine::RenderSystem::Of(world());
    if (system == maskSystem_) return;
    maskSystem_ = system;
    maskOverlay_ = 0;
    if (!system) return;
    maskOverlay_ = system->AddOverlay(
        [this](engine::RenderBackend& backend) {
            if (cover_ <= 0.0f) return;
            glm::ivec2 size = backend.outputSize();
            backend.FillRect({0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)},
                             engine::Color{0.0f, 0.0f, 0.0f, cover_});
        },
        kMaskOrder);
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
    BindMask();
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
