#pragma once
// Development scenes for looking at the ad overlays: each puts one of them (the rewarded video
// part-way through its countdown, the interstitial card, the banner at the bottom) over the
// render-test picture, drawn exactly as the simulated ad network draws it. For
// `frostfire screenshot --scene ad-preview ...`; not part of the game's flow.
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/AdOverlay.h"

namespace engine {
class RenderSystem;
class SceneTable;
class World;
}  // namespace engine

namespace game {

constexpr int kAdPreviewScene = 902;  // the rewarded video
inline const std::string kAdPreviewSceneName = "ad-preview";
constexpr int kAdPreviewInterstitialScene = 903;
inline const std::string kAdPreviewInterstitialSceneName = "ad-preview-interstitial";
constexpr int kAdPreviewBannerScene = 904;
inline const std::string kAdPreviewBannerSceneName = "ad-preview-banner";

// Draws `state` as the ad overlay of the world's render system (bound as soon as there is one).
class AdPreviewScene : public engine::Component {
public:
    engine::AdOverlayState state;

    // Adds the three preview scenes to the table.
    static void Register(engine::SceneTable& table);
    // Builds the render-test picture with an AdPreviewScene showing `state` on top.
    static void Build(engine::World& world, const engine::AdOverlayState& state);

protected:
    void Start() override { Bind(); }
    void Update() override { Bind(); }
    void OnDestroy() override;

private:
    void Bind();
    engine::RenderSystem* system_ = nullptr;
    int overlay_ = 0;
};

}  // namespace game
