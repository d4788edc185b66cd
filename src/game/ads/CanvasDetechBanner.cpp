/*
 * Holds the shared banner state and fits one screen area to it. Announce stores the state and
 * posts it; each enabled instance receives the post in OnBannerShowing, and CheckBanner then
 * either moves the area to a set position or insets its edges. The layout from before the insets
 * is saved when they go on, and both a change of inset and a hidden banner start from that saved
 * layout.
 */
#include "game/ads/CanvasDetechBanner.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MaxManager.h"
#include "game/core/EventDispatcher.h"

namespace game {

void CanvasDetechBanner::Announce(engine::Component* sender, bool showing,
                                  BannerPosition position) {
    isShowBanner = showing;
    if (showing) bannerPosition = position;
    if (EventDispatcher::HasListener(EventID::BannerShowing))
        EventDispatcher::PostEvent(sender, EventID::BannerShowing, showing);
}

bool CanvasDetechBanner::AtTop(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::TopLeft ||
           position == BannerPosition::TopRight;
}

glm::vec2 CanvasDetechBanner::Insets(const engine::RectTransform& rect) const {
    if (!fitBannerStrip) return {top, bottom};
    const engine::Canvas* canvas = rect.canvas();
    const glm::vec2 screen = canvas ? canvas->screenSize() : glm::vec2{1920.0f, 1080.0f};
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The strip is measured in screen pixels and divided by the canvas scale: 150 pixels at scale
    // 1.5 with a margin of 12 gives 112 canvas units.
    const float strip =
        engine::AdOverlay::BannerRect(screen, MaxManager::ToSdkPosition(bannerPosition)).h /
            (scale > 0.0f ? scale : 1.0f) +
        margin;
    return AtTop(bannerPosition) ? glm::vec2{strip, 0.0f} : glm::vec2{0.0f, strip};
}

void CanvasDetechBanner::OnEnable() {
    RegisterListener(EventID::BannerShowing, &CanvasDetechBanner::OnBannerShowing);
    // The event reports only later changes, so the current state is laid out here.
    CheckBanner(isShowBanner);
}

void CanvasDetechBanner::OnDisable() {
    RemoveListener(EventID::BannerShowing, &CanvasDetechBanner::OnBannerShowing);
}

void CanvasDetechBanner::LateUpdate() {
    // The strip's height in canvas units changes with the window.
    if (fitBannerStrip && insetApplied_ && !useForAnchor) CheckBanner(true);
}

void CanvasDetechBanner::OnBannerShowing(engine::Component*, const std::any& param) {
    const bool* showing = std::any_cast<bool>(&param);
    if (!showing) {
        engine::Log::Error("CanvasDetechBanner on " + gameObject().name() +
                           ": BannerShowing came without its true/false state; layout unchanged");
        return;
    }
    CheckBanner(*showing);
}

engine::RectTransform* CanvasDetechBanner::Area() {
    if (engine::RectTransform* r = area.get()) return r;
    return gameObject().GetComponent<engine::RectTransform>();
}

void CanvasDetechBanner::CheckBanner(bool showing) {
    isShowBanner = showing;
    engine::RectTransform* rect = Area();
    if (!rect) return;
    if (useForAnchor) {
        rect->anchoredPosition = showing ? anchorPosBanner : anchorPosNormal;
        return;
    }
    const glm::vec2 insets = showing ? Insets(*rect) : glm::vec2{0.0f, 0.0f};
    // Hiding without insets on must stop here, because no normal layout has been saved yet and the
    // lines below would write it over the real one.
    if (showing == insetApplied_ && (!showing || insets == appliedInsets_)) return;
    if (showing) {
        // From the layout without insets (the banner may have moved to the other side).
        if (insetApplied_) {
            rect->anchoredPosition.y = normalPositionY_;
            rect->sizeDelta.y = normalSizeY_;
        }
        // Bottom edge up by the bottom inset, top edge down by the top one, the pivot's share
        // of each.
        normalPositionY_ = rect->anchoredPosition.y;
        normalSizeY_ = rect->sizeDelta.y;
        const float pivot = rect->pivot.y;
        rect->sizeDelta.y -= insets.y + insets.x;
        // With insets (0, 112), pivot 0.5 and a height of 1080, the height becomes 968 and the
        // pivot rises by 56, so the bottom edge goes up by 112 and the top edge stays in place.
        rect->anchoredPosition.y += insets.y * (1.0f - pivot) - insets.x * pivot;
        appliedInsets_ = insets;
    } else {
        rect->anchoredPosition.y = normalPositionY_;
        rect->sizeDelta.y = normalSizeY_;
    }
    insetApplied_ = showing;
}

CanvasDetechBanner& KeepClearOfBanner(engine::GameObject& area) {
    auto& keep = area.AddComponent<CanvasDetechBanner>();
    keep.fitBannerStrip = true;
    keep.margin = 12.0f;
    return keep;
}

}  // namespace game
