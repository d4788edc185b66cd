#pragma once
// The play button of the level-info screen: a level started from here costs
// GameConfig::StaminaCost lives of the screen's LivesComponent.
//
// Play(): nothing while a scene loads; too few lives: the toast "You are out of Stamina." and
// the page "RefillPage", nothing else changes; otherwise the lives are taken, UpdateCoin is
// posted and the home scene (index 1) loads. The screen's texts read "Cost :" + StaminaCost
// and "Level " + the current level.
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
