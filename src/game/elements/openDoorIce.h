#pragma once
// The ice character's exit door: OpenDoor's reactions for the collider tagged "PlayerIce", the
// ice character, the flag openIce and the animations "DoorIceOpen" / "DoorIceClose". It never
// checks the win itself: the fire door's check runs on every step while the fire character
// stands in its door, so the arrival order does not matter.
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

namespace game {

class openDoorIce : public engine::Component {
public:
    bool isOpen = false;
    engine::Ref<engine::ClipAnimator> anim;
    engine::Ref<engine::GameObject> IceDoor;
    std::string lastAnimation;

    static inline openDoorIce* Instance = nullptr;
    static inline bool openIce = false;

    glm::vec3 GetVictoryPos() const;
    static bool isRescueLevel();

    bool closingDone() const { return closingDone_; }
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
