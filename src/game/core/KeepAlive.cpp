/*
 * Exempts the component's object from scene unloading as it awakes.
 */
#include "game/core/KeepAlive.h"

#include "engine/scene/World.h"

namespace game {

void KeepAlive::Awake() {
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace game
