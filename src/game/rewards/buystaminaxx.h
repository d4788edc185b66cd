#pragma once
// The out-of-stamina popup. Close hides it (through the page navigation when it is the page
// `page` of the scene's UIManager and that page is showing: the default page comes back; else
// its object is switched off). The shop button loads the home scene (index 1), where lives are
// bought: the level-info screen has it.
//
// On the home screen's refill page the popup sells lives itself, on its `lives`:
//   - BuyRefill: while lives are missing and the player has refillPrice coins, the coins are
//     paid, the lives fill up and UpdateCoin is posted; without enough coins the toast "You are
//     out of Golds. Visit the Store for more" shows and nothing is paid; full lives pay nothing.
//   - WatchAd: a rewarded video (placement LiveInHome: lives at home); watched to the end it
//     gives adLives lives. It records Request, then Completed or Cancel.
// Rewarded videos go through showReward (unbound: API::ShowReward of the service facade; with no
// facade the answer is no).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/core/SceneIndex.h"
#include "game/rewards/LivesComponent.h"

namespace game {

class buystaminaxx : public engine::Component {
public:
    using Answer = std::function<void(bool)>;
    static constexpr std::string_view kOutOfGold = "You are out of Golds. Visit the Store for more";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<LivesComponent> lives;
    std::string page;
    int refillPrice = 300;
    int adLives = 1;

    static inline std::function<void(Answer)> showReward;

    void Close();
    void GoShop();
    // True when the lives were filled.
    bool BuyRefill();
    void WatchAd();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Listen {
        engine::Ref<engine::Button> button;
        int id = 0;
    };
    std::vector<Listen> listeners_;
};

}  // namespace game
