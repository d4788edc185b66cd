#pragma once
// What a won level leaves for the map and list screens: their unlock count ("LevelUnlock", the
// highest level finished) and the level's stars (stored under GetSceneIndex(level)). Both only
// ever go up, so replaying a level never takes anything away.
//
// Stars of a won run by its deaths (each death that the player revived from): none 3, one or two
// 2, more 1. A level skipped by paying (no doors reached) is finished but earns no stars.
namespace game {

int StarsForDeaths(int deaths);

// LevelUnlock = max(LevelUnlock, level); stars of the level = max(stored, stars) when stars > 0.
void RecordWonLevel(int level, int stars);

}  // namespace game
