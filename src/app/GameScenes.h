#pragma once
// The game's scene table: every scene by build index and name (game/core/SceneIndex.h), and
// the development scenes for looking at the engine's pieces (900 and up).
#include "engine/scene/SceneTable.h"

namespace app {

// Fills the table with every scene of the game.
void RegisterGameScenes(engine::SceneTable& table);

}  // namespace app
