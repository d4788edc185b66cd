#pragma once
// The chain head: touching an object tagged "pos" stops the chain (xich::len cleared); leaving
// it starts the chain winding (xich::len set). It reacts to collisions and, as the head of the
// Chain prefab is, to trigger overlaps alike. Its body is dynamic (so it meets still and moving
// objects alike) without gravity; the segment it hangs from keeps it at its end.
#include "engine/scene/Component.h"

namespace game {

class dauxich : public engine::Component {
protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
