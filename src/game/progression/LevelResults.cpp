/*
 * Turns a won run's deaths into stars and writes the win to GameConfig; a level below 1 is
 * ignored, and zero stars leave the stored count alone.
 */
#include "game/progression/LevelResults.h"

#include "game/core/GameConfig.h"
#include "game/progression/MapController.h"

namespace game {

int StarsForDeaths(int deaths) {
    if (deaths <= 0) return 3;
    if (deaths <= 2) return 2;
    return 1;
}

void RecordWonLevel(int level, int stars) {
    if (level < 1) return;
    GameConfig::SetLevelUnLock(level);
    if (stars > 0) GameConfig::SetStarLevel(GetSceneIndex(level), stars);
}

}  // namespace game
