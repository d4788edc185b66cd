#pragma once
// The loading tip of the start-up screen: a line near the bottom of `screen` (a canvas or a
// rect filling it), "Tip : " and one of kLoadingTips drawn at random when the screen starts
// (game::randomTip), in the player's language.
#include <array>

namespace engine {
class Transform;
}

namespace game {

inline constexpr std::array<const char*, 5> kLoadingTips = {
    "Tab or the Swap button hands control to the other character",
    "The fire boy must stay out of water, the ice girl out of lava",
    "Each character needs its own key to open its door",
    "The eye button shows the whole level",
    "A magnet pulls the coins to the character playing",
};

void AddLoadingTip(engine::Transform& screen);

}  // namespace game
