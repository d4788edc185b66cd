#pragma once
// What the simulated ad network puts on screen: the banner strip, the interstitial card with
// its close button, and the rewarded video with its countdown. Layout, drawing and hit testing
// from one description of the screen (AdOverlayState); it keeps no state of its own, so the
// network, the preview scene and the tests all draw exactly the same thing.
//
// Everything is laid out in output pixels (y down) from the output's size. Text goes through
// the backend's text drawing; without a font the shapes are still drawn.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RenderBackend;

enum class AdScreen { None, Interstitial, Rewarded };

struct AdOverlayState {
    bool bannerVisible = false;
    AdViewPosition bannerPosition = AdViewPosition::BottomCenter;
    AdScreen screen = AdScreen::None;
    double elapsed = 0.0;        // seconds the full-screen ad has been up
    double videoSeconds = 5.0;   // the rewarded video's length
    bool rewardGranted = false;  // the rewarded video played to its end
    bool muted = false;
};

class AdOverlay {
public:
    AdOverlay() = delete;

    // Where a pointer landed.
    enum class Hit {
        None,    // not on an ad: the game may take it
        Banner,  // on the banner
        Close,   // on the full-screen ad's close button
        Body,    // on the full-screen ad elsewhere on its card or video (a click on the ad)
        Blocked  // on the dimmed screen around the card: taken, nothing happens
    };

    // The banner's colours, for tests that look for it.
    static constexpr Color kBannerColor = Color::Bytes(22, 96, 168);
    static constexpr Color kBannerAccent = Color::Bytes(255, 196, 40);

    static UiRect BannerRect(glm::vec2 screen, AdViewPosition position);
    static UiRect CardRect(glm::vec2 screen);
    static UiRect CloseButtonRect(glm::vec2 screen, AdScreen kind);

    static void Draw(RenderBackend& backend, const AdOverlayState& state);
    static Hit HitTest(glm::vec2 screen, const AdOverlayState& state, glm::vec2 point);

    // "Reward in 3" while the video runs (rounded up), "Reward earned" once granted.
    static std::string CountdownText(const AdOverlayState& state);
};

}  // namespace engine
