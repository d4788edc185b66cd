/*
 * Turns contacts with objects tagged "pos" into the shared static xich::len, which the chain's
 * other parts read. Collision and trigger callbacks write the same flag, so it holds the outcome
 * of the latest event, not a count of contacts.
 */
#include "game/elements/dauxich.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/elements/xich.h"

namespace game {

void dauxich::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject().CompareTag("pos")) xich::len = false;
}

void dauxich::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.gameObject().CompareTag("pos")) xich::len = true;
}

void dauxich::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("pos")) xich::len = false;
}

void dauxich::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("pos")) xich::len = true;
}

}  // namespace game
