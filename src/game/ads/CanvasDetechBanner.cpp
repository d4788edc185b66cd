#include "game/ads/CanvasDetechBanner.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

void CanvasDetechBanner::OnEnable() {
    RegisterListener(EventID::BannerShowing, &CanvasDetechBanner::OnBannerShowing);
    CheckBanner(isShowBanner);
}

void CanvasDetechBanner::OnDisable() {
    RemoveListener(EventID::BannerShowing, &CanvasDetechBanner::OnBannerShowing);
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
    if (showing == insetApplied_) return;
    if (showing) {
        // Bottom edge up by `bottom`, top edge down by `top`, the pivot's share of each.
        normalPositionY_ = rect->anchoredPosition.y;
        normalSizeY_ = rect->sizeDelta.y;
        const float pivot = rect->pivot.y;
        rect->sizeDelta.y -= bottom + top;
        rect->anchoredPosition.y += bottom * (1.0f - pivot) - top * pivot;
    } else {
        rect->anchoredPosition.y = normalPositionY_;
        rect->sizeDelta.y = normalSizeY_;
    }
    insetApplied_ = showing;
}

}  // namespace game
