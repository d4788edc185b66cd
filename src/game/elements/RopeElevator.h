#pragma once
// One platform of a counterweight elevator: two platforms hang from a wheel over which their
// rope runs, and the heavier one sinks while the other rises.
//
// The platform (this object, with its box collider `collider` and kinematic body `rigi`) sits at
// the origin of its parent `parentTrans`, the object actually moved. A dynamic body that begins
// touching it adds its mass to `sumWeight` and rides as its child; when it stops touching, its
// mass is taken off again and it is let go to the scene root (unless something else has taken it
// meanwhile). A body touching it with several colliders counts once.
//
// Every frame, when this platform is heavier than `siblingRopeElevator` and it can move down and
// the sibling up, both move one step of `speed` units (a step a frame, not scaled by time) and
// tell their wheel (`OnElevatorMovement`). Equal weights: neither moves. While the game is paused
// (time scale 0) nothing moves. A move is blocked by a
// barrier: any collider of `collisionMask` (trigger areas aside) met by one of 100 rays of
// length `skinWidth` cast from just below the bottom edge (down) or just above the top edge (up),
// spread across the platform 2 x `skinWidth` in from each end. Rising, a character (tags
// "Player", "PlayerIce") or a stone ("Stone") is lifted rather than a barrier. A move carrying a
// body, after standing still, is noted as a ride (ElementUse Ridden).
//
// The rope links `chains` above the platform show only while they are below the wheel.
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class FixedWheelController;

class RopeElevator : public engine::Component {
public:
    static constexpr int kProbeRays = 100;

    engine::Ref<engine::GameObject> fixedWheel;
    engine::Ref<FixedWheelController> fixedWheelController;
    engine::Ref<RopeElevator> siblingRopeElevator;
    // Level data for the start: the other platform's object (its RopeElevator, on it or a child, is
    // taken when `siblingRopeElevator` is not set), and when `fixedWheel` carries no wheel itself,
    // the wheel among its children nearest in x to this platform is the one the rope runs over.
    engine::Ref<engine::GameObject> sibling;
    float speed = 0.03f;
    float skinWidth = 0.04f;
    std::uint32_t collisionMask = ~(1u << 2);
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<engine::Rigidbody2D> rigi;
    engine::Ref<engine::GameObject> parentTrans;
    std::vector<engine::Ref<engine::GameObject>> chains;

    float SumWeight() const { return sumWeight_; }
    void SetSumWeight(float weight) { sumWeight_ = weight; }

    bool CanMoveDown() const;
    bool CanMoveUp() const;
    // Moves the platform one step in `direction` and tells the wheel.
    void Step(glm::vec2 direction);
    void UpdateLinks();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    // Whether a ray of the probe in `direction` from height `y` meets a barrier.
    bool Barrier(glm::vec2 direction, float y) const;
    void NoteRide();

    float sumWeight_ = 0.0f;
    // The riding bodies and how many of their colliders touch the platform.
    std::map<engine::Rigidbody2D*, std::pair<engine::Ref<engine::Rigidbody2D>, int>> riders_;
    bool moving_ = false;
    bool movedThisFrame_ = false;
};

}  // namespace game
