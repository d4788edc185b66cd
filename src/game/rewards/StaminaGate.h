#pragma once
// The play button of the level-info screen: a level started from here costs
// GameConfig::StaminaCost lives of the screen's LivesComponent.
//
// Play(): nothing while a scene loads; too few lives: the toast "You are out of Stamina." (in
// the player's language) and the page "RefillPage", nothing else changes; otherwise the lives
// are taken, UpdateCoin is posted and the level starts: startLevel when one is given (the home
// screen's play buttons), else the home scene (index 1) loads (the level-info screen). A
// startLevel that answers no level is loading (the home refused it: "Comming Soon") gives the
// lives back, so a refused start costs nothing. The screen's texts read "Cost :" + StaminaCost
// and "Level " + the current level.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneIndex.h"
#include "game/rewards/LivesComponent.h"

namespace game {

class StaminaGate : public engine::Component {
public:
    static constexpr std::string_view kOutOfStamina = "You are out of Stamina.";
    static constexpr std::string_view kRefillPage = "RefillPage";

    engine::Ref<LivesComponent> lives;  // empty: the first one in the scene at Start
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> levelText;
    // Starts the level; answers whether a scene is now loading. Empty: the home scene loads.
    std::function<bool()> startLevel;

    void Play();
    // Writes the cost and level texts.
    void RefreshTexts();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int playListener_ = 0;
};

}  // namespace game
