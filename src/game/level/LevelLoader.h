#pragma once
// Loads a level map into a world with everything a level needs around its objects:
//
//   engine::World world;
//   game::LevelLoadResult level = game::LoadLevel(world, "content/levels/level_001.tmj");
//   if (!level.ok()) ... level.errors holds the map's problems, one line each ...
//
// A map with any problem builds nothing at all (not even the level managers or the camera):
// the result holds the report's lines, which also go to the log. A good map gets, besides its
// objects (built through RegisterGamePrefabs):
//   - "LevelManager": the checkpoint store (game::LevelManager) with each character's start
//     as its first checkpoint (a marker at the character's feet);
//   - "PoolingManager": the level's effect pool with the game's own effects
//     (UseDefaultEffects);
//   - "MixSkinManager": the skin manager that dresses the characters;
//   - "Main Camera" (tag "MainCamera"): an engine::Camera of orthographic size kCameraSize
//     with an engine::FollowCamera following the fire character, or nothing when the map has
//     none (an error line says so).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/PrefabRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

inline constexpr float kCameraSize = 6.0f;

struct LevelLoadResult {
    std::vector<std::string> errors;  // the map's problems; empty when the level loaded
    std::vector<std::string> warnings;
    engine::BuiltLevel level;  // the map's objects
    engine::Ref<engine::GameObject> fire, ice, camera, levelManager, pooling;

    bool ok() const { return errors.empty(); }
};

// `source` names the map in messages (default: the path).
LevelLoadResult LoadLevel(engine::World& world, const std::filesystem::path& mapPath,
                          std::string source = {});

}  // namespace game
