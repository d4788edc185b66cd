#pragma once
// The stamina of the level-info screen, built with the home scene: the level-info screen's play
// button starts a level only through the stamina gate (game::StaminaGate: a level costs
// GameConfig::StaminaCost lives of the stamina lives), and with too few lives the gate shows
// the toast "You are out of Stamina." and the page "RefillPage". No other way of starting a
// level asks for a life: the home's own play buttons start it directly.
//
// The refill page is a popup over the home page: the title "Refill Stamina", a heart with the
// lives ("RefillLivesText", "3/5") and the wait for the next one ("RefillTimerText", "09:59" or
// "Full"), both kept up to date by the lives; the offers of the out-of-stamina popup
// (game::buystaminaxx): watch a video for one life ("RefillAdButton", with the "Ad" mark) or
// fill the lives for coins ("RefillBuyButton", its price in "RefillPriceText"); and the close
// cross ("RefillCloseButton"), which brings the home page back.
#include <functional>
#include <vector>

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class UIManager;
class UIPanel;

// Builds the lives (object "StaminaLives"), the gate on `playButtons` (the level-info screen's;
// each press asks the gate; startLevel starts the level when the gate lets it) and the refill
// page under `root`, added to ui's pages; the page leaves homePanel shown behind it.
void BuildRefillPage(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                     const std::vector<engine::Button*>& playButtons,
                     std::function<void()> startLevel);

}  // namespace game
