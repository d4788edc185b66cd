#pragma once
// The fire character (object tagged "Player"): under control while the level run manager's
// `fire` flag is true; "watter" and "black" kill it, it swims safely in "Fire" (drawn behind),
// takes "KeyFire" and the fire and general checkpoints. All behaviour is CharacterController's.
#include "engine/physics/Collision2D.h"
#include "game/characters/CharacterController.h"
#include "game/core/Singleton.h"

namespace game {

class FireController : public Singleton<FireController>, public CharacterController {
public:
    FireController();

    void OnCollisionEnter2D(const engine::Collision2D& c) override { CollisionEnter(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { CollisionStay(c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { CollisionExit(c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { TriggerEnter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { TriggerExit(other); }

protected:
    void Awake() override { AwakeCharacter(); }
    void Start() override { StartCharacter(); }
    void Update() override { UpdateCharacter(); }
    void FixedUpdate() override { FixedUpdateCharacter(); }
};

}  // namespace game
