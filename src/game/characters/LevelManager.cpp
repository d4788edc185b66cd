/*
 * Remembers one checkpoint object per character and reports where it is when asked.
 */
#include "game/characters/LevelManager.h"

#include "engine/scene/GameObject.h"

namespace game {

// A null transform clears that character's checkpoint.
void LevelManager::SetCheckPoint(bool isFire, engine::Transform* trans) {
    engine::GameObject* object = trans ? &trans->gameObject() : nullptr;
    (isFire ? checkPointFire : checkPointWater) = object;
}

// The origin also stands for no checkpoint, so callers cannot tell it from one placed at (0, 0).
glm::vec3 LevelManager::GetCheckPointPos(bool isFire) const {
    const engine::GameObject* object = (isFire ? checkPointFire : checkPointWater).get();
    if (!object) return {0.0f, 0.0f, 0.0f};
    const glm::vec2 p = object->transform().position();
    return {p.x, p.y, 0.0f};
}

}  // namespace game
