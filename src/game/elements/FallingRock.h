#pragma once
// The falling rock and its two triggers.
//
// FallingRock: at Start it plays "FallingRock_Idle" and hides `boxTrigger`. StartFalling()
// (once; later calls do nothing) plays "FallingRock_Vibra" (the rock shakes), waits
// `timeDelayFalling` seconds, plays "FallingRock_Falling", disables the animator, shows
// `boxTrigger` and makes the rock's body dynamic, so gravity takes it; 0.2 s later `canSFX` is
// set. From then on a collision with an object on the box layer (10) plays
// "Boss_Lv10_JumpDown". The body then rests where it falls: a level uses the fallen rock as a
// block, a step or a bridge.
//
// TriggerRock: a zone on the characters' way; the first "Player" or "PlayerIce" entering it
// starts the rock falling and deactivates the zone.
//
// TriggerRockTargetPlayer: the rock's ground-hit trigger; entering a collider tagged "Ground"
// shakes the camera ("SmallExplosion" on `shakePro`, the level's follow camera when empty)
// and deactivates itself.
#include "engine/anim/ClipAnimator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
struct Collision2D;
}  // namespace engine

namespace game {

class FallingRock : public engine::Component {
public:
    static constexpr double kSoundAfter = 0.2;

    engine::Ref<engine::Rigidbody2D> rb2;
    engine::Ref<engine::GameObject> boxTrigger;
    engine::Ref<engine::ClipAnimator> animator;
    float timeDelayFalling = 3.0f;
    engine::Ref<engine::FollowCamera> shakePro;
    bool canSFX = false;

    void StartFalling();
    bool started() const { return started_; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;

private:
    engine::Routine Fall();
    bool started_ = false;
};

class TriggerRock : public engine::Component {
public:
    engine::Ref<FallingRock> falling;
    // The rock's object, when `falling` is left empty: its FallingRock is taken at Awake (a
    // level builds the two in either order).
    engine::Ref<engine::GameObject> rock;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
};

class TriggerRockTargetPlayer : public engine::Component {
public:
    engine::Ref<FallingRock> falling;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
