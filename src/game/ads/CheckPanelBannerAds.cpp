#include "game/ads/CheckPanelBannerAds.h"

#include "engine/scene/GameObject.h"
#include "game/ads/BannerPosition.h"
#include "game/core/API.h"

namespace game {
namespace {

// The running facade, without making one (a screen built without services asks nothing).
API* LiveApi() {
    return API::HasLiveInstance() ? &API::Instance() : nullptr;
}

}  // namespace

void CheckPanelBannerAds::OnEnable() {
    if (API* api = LiveApi()) api->HideBanner();
}

void CheckPanelBannerAds::OnDisable() {
    if (destroyPending() || gameObject().destroyPending()) return;
    if (API* api = LiveApi())
        api->ShowBanner(showTopAfterDisabled ? BannerPosition::Top : BannerPosition::Bottom);
}

}  // namespace game
