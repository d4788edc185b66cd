/*
 * Registers three development scenes that show a fixed ad overlay state over the render-test
 * picture. Each table entry fills in a state and calls Build, which stores it in an AdPreviewScene
 * component. Bind then hooks the drawing into the world's render system, and OnDestroy unhooks it.
 */
#include "game/dev/AdPreviewScene.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneTable.h"
#include "engine/scene/World.h"
#include "game/dev/RenderTestScene.h"

namespace game {
namespace {
// Where the simulated network draws its overlays.
constexpr int kOverlayOrder = 100;
}  // namespace

void AdPreviewScene::Register(engine::SceneTable& table) {
    table.Add(kAdPreviewScene, kAdPreviewSceneName, [](engine::World& w) {
        engine::AdOverlayState s;
        s.screen = engine::AdScreen::Rewarded;
        s.videoSeconds = 5.0;
        // Frozen at 2.2 of 5 seconds, which leaves 2.8 on the countdown; nothing here advances it.
        s.elapsed = 2.2;
        Build(w, s);
    });
    table.Add(kAdPreviewInterstitialScene, kAdPreviewInterstitialSceneName, [](engine::World& w) {
        engine::AdOverlayState s;
        s.screen = engine::AdScreen::Interstitial;
        s.elapsed = 1.0;
        Build(w, s);
    });
    table.Add(kAdPreviewBannerScene, kAdPreviewBannerSceneName, [](engine::World& w) {
        engine::AdOverlayState s;
        s.bannerVisible = true;
        s.bannerPosition = engine::AdViewPosition::BottomCenter;
        Build(w, s);
    });
}

void AdPreviewScene::Build(engine::World& world, const engine::AdOverlayState& state) {
    BuildRenderTestScene(world);
    world.CreateObject("AdPreview").AddComponent<AdPreviewScene>().state = state;
}

void AdPreviewScene::Bind() {
    engine::RenderSystem* system = engine::RenderSystem::Of(world());
    // Update calls this each frame; without this check every frame would add another overlay.
    if (system == system_) return;
    system_ = system;
    overlay_ = 0;
    if (!system) return;
    // The callback holds `this` and reads `state` at draw time, so it must be removed before the
    // component goes away.
    overlay_ = system->AddOverlay(
        [this](engine::RenderBackend& backend) { engine::AdOverlay::Draw(backend, state); },
        kOverlayOrder);
}

void AdPreviewScene::OnDestroy() {
    // The stored pointer is compared with the world's current system before use, because the old
    // system may be gone by now.
    if (overlay_ && engine::RenderSystem::Of(world()) == system_) system_->RemoveOverlay(overlay_);
    overlay_ = 0;
    system_ = nullptr;
}

}  // namespace game
