#pragma once
// What the fire door (OpenDoor) and the ice door (openDoorIce) have in common. A door opens
// while its own character (collider tagged twin.tag) stands in its trigger area holding its key:
// on every physics step of that overlap, until the level is won, the character takes a random
// door pose and the door opens once ("OpenDoor" sound, twin.openAnimation); the door's flag is
// raised on every such step, and the fire door then asks the level run to check the win
// (GameManager::CheckWin(0)) — that check repeats on every step, so the two characters may
// arrive in either order. Leaving with the key clears the character's isDoor, closes the door
// (twin.closeAnimation, "CloseDoor"), clears the flag and (fire door) checks again. A character
// without its key, or any other collider, changes nothing. Neither does the door or the
// character going with its scene (a scene change, the game ending): that is no walk out.
//
// The closing sequence, started when the door is created: once GameManager::win is raised,
// kCloseDelay seconds later the door's character is sent behind the door (except in rescue
// levels) and the door closes (twin.closeAnimation, "CloseDoor").
//
// The door's animations play as states of the ClipAnimator on its object (anim, found at
// Awake); without one, lastAnimation still records what would play.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

namespace game {

class ExitDoor : public engine::Component {
public:
    // Where the two doors differ.
    struct Twin {
        bool isFire = true;
        std::string_view tag;             // "Player" / "PlayerIce"
        std::string_view openAnimation;   // "doorFire" / "DoorIceOpen"
        std::string_view closeAnimation;  // "doorFireClose" / "DoorIceClose"
        bool checksWin = true;            // only the fire door runs the win check
    };

    static constexpr float kCloseDelay = 2.5f;  // after the win, before the door closes

    bool isOpen = false;
    engine::Ref<engine::ClipAnimator> anim;
    std::string lastAnimation;  // the last door animation asked for

    // The point in front of the door: (door x, door y - 0.5, 0).
    glm::vec3 GetVictoryPos() const;
    // Whether the running level (build index of the active scene - 1) is a rescue level.
    static bool isRescueLevel();
    // Level 3, and every level above 10 whose number ends in 5.
    static bool IsRescueLevelNumber(int level);

    bool closingDone() const { return closingDone_; }
    // Plays a door animation (by its state name) on anim.
    void PlayAnimation(std::string_view name);

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    explicit ExitDoor(Twin twin) : twin_(twin) {}

    // The door's static "open" flag (OpenDoor::openFire / openDoorIce::openIce).
    virtual bool& openFlag() = 0;
    // The visible door object (FireDoor / IceDoor); its position gives the victory point.
    virtual const engine::GameObject* doorObject() const = 0;
    // Makes this door its class's Instance (a handle: it reads empty once the door has gone).
    virtual void Register() = 0;

    void Awake() override;

private:
    engine::Routine ClosingSequence();
    Twin twin_;
    bool closingDone_ = false;
};

}  // namespace game
