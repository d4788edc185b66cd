#pragma once
// The start-up scene's own objects (build index 0), built after the persistent objects: the
// game's logo on a dark canvas ("SplashCanvas", logo object "Logo", fading in) and the splash
// controller (game::splControl on "SplashController") that sends the player on after 3 s.
namespace engine {
class World;
}

namespace game {

void BuildSplashScene(engine::World& world);

}  // namespace game
