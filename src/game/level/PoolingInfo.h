#pragma once
// One kind of pooled effect as the level scene sets it: the kind, its template and how many
// copies the pool makes in advance.
#include <string>

#include "engine/scene/Prefab.h"
#include "game/level/EffectKind.h"

namespace game {

struct PoolingInfo {
    std::string name;  // equal to the kind's name (EffectKindName)
    EffectKind kind = EffectKind::DeadFireVFX;
    engine::Prefab effect;    // the effect template
    int countStartSpawn = 0;  // copies made in advance (negative counts as 0)
};

}  // namespace game
