/*
 * Removes a star effect, through PDie called by name or through the timer set in Start.
 */
#include "game/level/EfectStar.h"

#include "engine/scene/World.h"

namespace game {

void EfectStar::Awake() {
    ExposeMethod("PDie", [this] { PDie(); });
}

void EfectStar::Start() {
    // A lifetime of 0 or less sets no timer.
    if (lifetime > 0.0f) Invoke("PDie", lifetime);
}

void EfectStar::PDie() {
    world().Destroy(gameObject());
}

}  // namespace game
