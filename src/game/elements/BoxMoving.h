#pragma once
// The rolling box: a round box a character rolls by walking on top of it. It needs a
// Rigidbody2D and an AudioSource (its rolling sound, looping) on its object; it sits on the box
// layer (kBoxLayer) and is tagged "box".
//
// When a character ("Player" or "PlayerIce") starts touching it, it remembers it (`player`),
// sets isPlayerCollision and stores its own y in BoxPosY; a character whose y is at least 0.1
// above BoxPosY stands on top: its box detector becomes targetBoxDetech, checkUp is set and
// the character's isAboveBox too. While a character touches it isPlayerCollision stays set;
// when one leaves, isPlayerCollision, checkUp and that character's isAboveBox clear (and its
// detector is forgotten if it was the stored one).
//
// Every physics step, while a detector is stored, checkUp is set and that detector touches a
// box: the horizontal input rolls the box against the walking direction (right input: a force
// of -right x speed x step time; left input: +right x ...), so the character keeps its place
// on top while the box turns under it. Its rolling volume is its speed while a character
// touches it and effects are on, else 0.
//
// Each touch by a character that sets the box moving notes one push (ElementUse Pushed).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class TargetBoxDetech;

class BoxMoving : public engine::Component {
public:
    float speed = 7000.0f;
    bool checkUp = false;
    float BoxPosY = 0.0f;
    engine::Ref<TargetBoxDetech> targetBoxDetech;
    engine::Ref<engine::GameObject> player;
    bool isPlayerCollision = false;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::AudioSource> audioSource;

    // The speed above which a touching character counts as having moved the box.
    static constexpr float kMovedSpeed = 0.3f;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;

private:
    bool noted_ = false;  // this touch was noted as a push
};

}  // namespace game
