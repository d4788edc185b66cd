#pragma once
// The component shape both characters share: a per-level singleton whose engine calls go to
// the CharacterController behaviour, set up with the character's own Twin record.
#include "engine/physics/Collision2D.h"
#include "game/characters/CharacterController.h"
#include "game/core/Singleton.h"

namespace game {

template <class T>
class CharacterSingleton : public Singleton<T>, public CharacterController {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { CollisionEnter(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { CollisionStay(c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { CollisionExit(c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { TriggerEnter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { TriggerExit(other); }

protected:
    explicit CharacterSingleton(Twin twin) : CharacterController(*this, std::move(twin)) {}

    void Awake() override { AwakeCharacter(); }
    void Start() override { StartCharacter(); }
    void Update() override { UpdateCharacter(); }
    void FixedUpdate() override { FixedUpdateCharacter(); }
};

}  // namespace game
