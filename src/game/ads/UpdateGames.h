#pragma once
// The store button of one fixed game: pressing it (its Button, or Open) opens the game's store
// page. On a phone that is "market://details?id=" + androidPackage; the desktop opens only web
// links, so it opens MoregameManager::storeDetailsPrefix + androidPackage, the store's web page
// for the same package.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace game {

class UpdateGames : public engine::Component {
public:
    static constexpr std::string_view kMarketPrefix = "market://details?id=";

    std::string androidPackage;
    std::string iosAppID;
    // Pressed to open the page; when empty, a Button on this object.
    engine::Ref<engine::Button> button;

    // The link the desktop opens.
    std::string StoreLink() const;
    // Opens it; false when it was not opened (see engine::LinkOpener).
    bool Open();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Button* Pressable() const;
    int pressListener_ = 0;
};

}  // namespace game
