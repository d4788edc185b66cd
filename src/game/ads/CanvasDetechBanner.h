#pragma once
// Keeps a screen area clear of the banner ad. While enabled it listens for BannerShowing on the
// event bus (a bool: true when a banner was shown, false when it was hidden) and lays the area
// out for every state it receives; when enabled it lays the area out at once for the last state
// any instance saw (isShowBanner), so an area opened under a showing banner is right from its
// first frame.
//
// Banner showing: with useForAnchor the area moves to anchorPosBanner; otherwise its bottom
// edge goes up by `bottom` and its top edge down by `top`.
// No banner: with useForAnchor the area moves to anchorPosNormal; otherwise the insets come off
// and the area is back exactly where it was before they were put on.
// The insets are put on once: the same state laid out again (two BannerShowing posts, or the
// area enabled again while the banner still shows) changes nothing.
//
// With fitBannerStrip the insets are not fixed numbers: the side where the banner shows
// (bannerPosition, the top or the bottom) is inset by the banner strip's height on the current
// window (engine::AdOverlay::BannerRect, in the area's canvas units) plus `margin`, the other
// side not at all; so a screen makes room for the banner wherever the remote banner record puts
// it. A banner that moves to the other side while it shows moves the inset with it, and the
// inset follows the window's size while the banner shows.
//
// The banner state is announced by the ad layer through Announce, which keeps the shared state
// whether or not a screen listens, and posts BannerShowing only when something listens (after
// a scene change the bus is empty: a post there would only log that nobody heard it).
#include <any>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BannerPosition.h"
#include "game/core/EventDispatcherExtension.h"

namespace game {

class CanvasDetechBanner : public engine::Component,
                           public EventDispatcherExtension<CanvasDetechBanner> {
public:
    // The area; when empty, the RectTransform of this object.
    engine::Ref<engine::RectTransform> area;
    float top = 0.0f;
    float bottom = 0.0f;
    glm::vec2 anchorPosBanner{0.0f, 0.0f};
    glm::vec2 anchorPosNormal{0.0f, 0.0f};
    bool useForAnchor = false;
    bool fitBannerStrip = false;
    float margin = 0.0f;

    // The last banner state seen by any instance, and where the last banner was shown.
    static inline bool isShowBanner = false;
    static inline BannerPosition bannerPosition = BannerPosition::Bottom;

    // The ad layer's word that the banner was shown (at `position`) or hidden: the shared state
    // is set, and BannerShowing is posted with `showing` when anything listens for it.
    static void Announce(engine::Component* sender, bool showing,
                         BannerPosition position = bannerPosition);
    // Whether a banner at `position` sits at the top of the screen.
    static bool AtTop(BannerPosition position);

    void CheckBanner(bool showing);
    // Whether the insets are on right now.
    bool insetApplied() const { return insetApplied_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnBannerShowing(engine::Component* sender, const std::any& param);
    engine::RectTransform* Area();
    // The insets (top, bottom) for a showing banner.
    glm::vec2 Insets(const engine::RectTransform& rect) const;

    bool insetApplied_ = false;
    glm::vec2 appliedInsets_{0.0f, 0.0f};
    // The vertical layout before the insets went on, put back exactly when they come off.
    float normalPositionY_ = 0.0f;
    float normalSizeY_ = 0.0f;
};

// Makes `area` (a screen's full-size panel) give the banner room wherever it shows: a
// CanvasDetechBanner fitted to the banner strip, with a small margin.
CanvasDetechBanner& KeepClearOfBanner(engine::GameObject& area);

}  // namespace game
