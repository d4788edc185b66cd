#pragma once
// The fire character's exit door. It opens while the fire character (collider tagged "Player")
// stands in its trigger area holding its key: on every physics step of that overlap the
// character takes a random door pose, the door opens once ("OpenDoor" sound, animation
// "doorFire"), openFire is raised and the level run checks the win (GameManager::CheckWin(0)).
// That check repeats on every step, so the two characters may arrive in either order. Leaving
// with the key closes it again ("doorFireClose", "CloseDoor"), clears openFire and checks again.
//
// The closing sequence, started when the door is created: once GameManager::win is raised,
// 2.5 s later the fire character is sent behind the door (except in rescue levels) and the door
// closes ("doorFireClose", "CloseDoor").
//
// The door's animations play as states of the ClipAnimator on its object (anim, found at
// Awake); without one, lastAnimation still records what would play.
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

namespace game {

class OpenDoor : public engine::Component {
public:
    static constexpr float kCloseDelay = 2.5f;  // after the win, before the door closes

    bool isOpen = false;
    engine::Ref<engine::ClipAnimator> anim;
    engine::Ref<engine::GameObject>
        FireDoor;               // the visible door: its position gives the victory point
    std::string lastAnimation;  // the last door animation asked for

    // The fire door of the running level (nullptr when none).
    static inline OpenDoor* Instance = nullptr;
    // The fire character stands in its door with its key.
    static inline bool openFire = false;

    // The point in front of the door: (door x, door y - 0.5, 0).
    glm::vec3 GetVictoryPos() const;
    // Whether the running level (build index of the active scene - 1) is a rescue level.
    static bool isRescueLevel();
    // Level 3, and every level above 10 whose number ends in 5.
    static bool IsRescueLevelNumber(int level);

    bool closingDone() const { return closingDone_; }
    // Plays a door animation (by its state name) on anim.
    void PlayAnimation(const std::string& name);

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ClosingSequence();
    bool closingDone_ = false;
};

}  // namespace game
