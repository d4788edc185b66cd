#pragma once
// The arena scene ("StickClashModeScene"), built in code. The arena itself is not built yet:
// until it is, the scene is a plain screen that says so and leads back home, never a dead end.
//
// A camera over the home's dark sky and the canvas "ArenaCanvas": the title "ArenaTitle"
// ("Stick Clash"), the text "ArenaText" (the arena is coming, in the player's language) and
// the button "ArenaHomeButton". The home button and the back key (a game::BackKeyController on
// the canvas) both go home: MainMenuManager::isHome is set and the home scene loads with its
// page "HomePage".
namespace engine {
class World;
}

namespace game {

void BuildArenaScene(engine::World& world);

// What the home button and the back key of the arena do.
void LeaveArenaForHome();

}  // namespace game
