/*
 * Counts finished cycles and destroys the heart on the third call of pEnd.
 */
#include "game/level/EffectHeart.h"

#include "engine/scene/World.h"

namespace game {

void EffectHeart::Awake() {
    ExposeMethod("pEnd", [this] { pEnd(); });
}

void EffectHeart::pEnd() {
    if (++cycles >= kCycles) world().Destroy(gameObject());
}

}  // namespace game
