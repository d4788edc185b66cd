#pragma once
// The level's checkpoint store (a per-level singleton): one slot for the fire character and one
// for the ice character. The scene may set initial checkpoints; a character touching one of its
// checkpoint triggers stores that trigger's transform in its slot.
//
//   SetCheckPoint(isFire, trans)   stores trans in the fire or the ice slot (null empties it)
//   GetCheckPointPos(isFire)       the slot's world position, or (0, 0, 0) when it is empty
//                                  (never set, or its object is gone)
#include <glm/vec3.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
public:
    engine::Ref<engine::GameObject> checkPointFire;
    engine::Ref<engine::GameObject> checkPointWater;

    void SetCheckPoint(bool isFire, engine::Transform* trans);
    glm::vec3 GetCheckPointPos(bool isFire) const;
};

}  // namespace game
