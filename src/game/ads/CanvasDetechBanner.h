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
#include <any>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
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

    // The last banner state seen by any instance.
    static inline bool isShowBanner = false;

    void CheckBanner(bool showing);
    // Whether the insets are on right now.
    bool insetApplied() const { return insetApplied_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBannerShowing(engine::Component* sender, const std::any& param);
    engine::RectTransform* Area();

    bool insetApplied_ = false;
    // The vertical layout before the insets went on, put back exactly when they come off.
    float normalPositionY_ = 0.0f;
    float normalSizeY_ = 0.0f;
};

}  // namespace game
