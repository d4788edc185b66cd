/*
 * Leaves the countdown to the world's delayed Destroy, keeping no timer here.
 */
#include "game/core/DestroyMe.h"

#include "engine/scene/World.h"

namespace game {

void DestroyMe::Start() {
    world().Destroy(gameObject(), aliveTime);
}

void DestroyMe::pDie() {
    world().Destroy(gameObject());
}

}  // namespace game
