/*
 * Opens the store page of one fixed package when its button is pressed or Open is called. Awake
 * subscribes to the button and OnDestroy unsubscribes, since the listener captures this object.
 */
#include "game/ads/UpdateGames.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/LinkOpener.h"
#include "game/ads/MoregameManager.h"

namespace game {

engine::Button* UpdateGames::Pressable() const {
    if (engine::Button* b = button.get()) return b;
    return gameObject().GetComponent<engine::Button>();
}

void UpdateGames::Awake() {
    if (engine::Button* b = Pressable())
        pressListener_ = b->onClick.AddListener([this] { Open(); });
}

void UpdateGames::OnDestroy() {
    if (engine::Button* b = Pressable(); b && pressListener_)
        b->onClick.RemoveListener(pressListener_);
    // Zero stands for "no listener", the state before Awake has found a button.
    pressListener_ = 0;
}

std::string UpdateGames::StoreLink() const {
    return MoregameManager::storeDetailsPrefix + androidPackage;
}

bool UpdateGames::Open() {
    if (androidPackage.empty()) {
        // Without this check the prefix alone would be opened as a link.
        engine::Log::Warning("UpdateGames on " + gameObject().name() +
                             ": no androidPackage is set; no store page opened");
        return false;
    }
    return engine::LinkOpener::OpenLink(StoreLink());
}

}  // namespace game
