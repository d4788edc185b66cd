#pragma once
// The ice character (object tagged "PlayerIce"): under control while the level run manager's
// `fire` flag is false; "Fire" and "black" kill it, it swims safely in "watter" (drawn behind,
// and may jump out of it), takes "KeyIce" and the ice and general checkpoints. Its ground contacts
// carry it but only its ground probe marks it grounded. All behaviour is CharacterController's.
#include "engine/physics/Collision2D.h"
#include "game/characters/CharacterController.h"
#include "game/core/Singleton.h"

namespace game {

class IceController : public Singleton<IceController>, public CharacterController {
public:
    IceController();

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
