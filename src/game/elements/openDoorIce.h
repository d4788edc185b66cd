#pragma once
// The ice character's exit door (ExitDoor's behaviour for the collider tagged "PlayerIce", the
// flag openIce and the animations "DoorIceOpen" / "DoorIceClose"). It never checks the win
// itself: the fire door's check runs on every step while the fire character stands in its door,
// so the arrival order does not matter.
#include "engine/scene/Object.h"
#include "game/elements/ExitDoor.h"

namespace game {

class openDoorIce : public ExitDoor {
public:
    openDoorIce() : ExitDoor({false, "PlayerIce", "DoorIceOpen", "DoorIceClose", false}) {}

    // The visible door: its position gives the victory point.
    engine::Ref<engine::GameObject> IceDoor;

    // The ice door of the running level, set when it wakes; empty once it has gone (and after
    // LevelState::Reset).
    static inline engine::Ref<openDoorIce> Instance;
    // The ice character stands in its door with its key.
    static inline bool openIce = false;

protected:
    bool& openFlag() override { return openIce; }
    const engine::GameObject* doorObject() const override { return IceDoor.get(); }
    void Register() override { Instance = this; }
};

}  // namespace game
