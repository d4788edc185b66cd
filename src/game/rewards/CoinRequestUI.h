#pragma once
// The coin request popup (page "CoinRequestPage"): RequestCoinCount coins for one rewarded
// video, offered when the player is short of coins (the skin shop's random draw).
//
// Shown (enabled): the amount text reads "+" RequestCoinCount. Get coins: a rewarded video
// CoinInRequest through the home (analytics Request, then Completed or Cancel); a watched one
// pays RequestCoinCount coins through MainMenuManager::DeliverReward (the flying coins when
// bound, else straight into the profile with UpdateCoin), or into the profile when the home
// has gone meanwhile. The popup stays up, so the player may watch another. Close: the page
// below comes back and the click is recorded (RequestCoin, ClosePopup).
//
// BuildCoinRequestPage builds the page over the panels in `behind` (they stay shown) and gives
// the back key its close.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class UIManager;
class UIPanel;

class CoinRequestUI : public engine::Component {
public:
    static constexpr std::string_view kPage = "CoinRequestPage";

    engine::Ref<engine::Text> amountText;

    void GetCoins();
    void Close();
    // RequestCoinCount of the scene's service facade (its default without one).
    static int RequestCoinCount();

protected:
    void OnEnable() override;
};

CoinRequestUI& BuildCoinRequestPage(engine::Transform& root, UIManager& ui,
                                    const std::vector<UIPanel*>& behind, BackKeyController& back);

}  // namespace game
