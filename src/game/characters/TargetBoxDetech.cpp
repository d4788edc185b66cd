/*
 * Turns the start and end of collisions with box-layer objects into one flag that other code can
 * read at any time.
 */
#include "game/characters/TargetBoxDetech.h"

#include "engine/scene/GameObject.h"

namespace game {

void TargetBoxDetech::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (c.gameObject().layer() == kBoxLayer) isCollisionBox = true;
}

void TargetBoxDetech::OnCollisionExit2D(const engine::Collision2D& c) {
    if (c.gameObject().layer() == kBoxLayer) isCollisionBox = false;
}

}  // namespace game
