#include "game/ads/CheckPanelBannerAds.h"

#include "engine/scene/GameObject.h"
#include "game/ads/BannerPosition.h"
#include "game/core/API.h"

namespace game {

void CheckPanelBannerAds::OnEnable() {
    API::Instance().HideBanner();
}

void CheckPanelBannerAds::OnDisable() {
    if (destroyPending() || gameObject().destroyPending()) return;
    API::Instance().ShowBanner(showTopAfterDisabled ? BannerPosition::Top : BannerPosition::Bottom);
}

}  // namespace game
