#include "game/rewards/buystaminaxx.h"

#include "engine/scene/GameObject.h"
#include "game/core/SceneMgr.h"

namespace game {

void buystaminaxx::Awake() {
    if (closeButton) closeListener_ = closeButton->onClick.AddListener([this] { Close(); });
    if (shopButton) shopListener_ = shopButton->onClick.AddListener([this] { GoShop(); });
}

void buystaminaxx::OnDestroy() {
    if (closeButton && closeListener_) closeButton->onClick.RemoveListener(closeListener_);
    if (shopButton && shopListener_) shopButton->onClick.RemoveListener(shopListener_);
}

void buystaminaxx::Close() {
    gameObject().SetActive(false);
}

void buystaminaxx::GoShop() {
    if (!SceneMgr::isLoading) SceneMgr::LoadScene(kHomeScene, "");
}

}  // namespace game
