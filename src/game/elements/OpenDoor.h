#pragma once
// The fire character's exit door (ExitDoor's behaviour for the collider tagged "Player", the
// flag openFire and the animations "doorFire" / "doorFireClose"). It is the door that runs the
// level's win check, on every physics step while the fire character stands in it.
#include "engine/scene/Object.h"
#include "game/elements/ExitDoor.h"

namespace game {

class OpenDoor : public ExitDoor {
public:
    OpenDoor() : ExitDoor({true, "Player", "doorFire", "doorFireClose", true}) {}

    // The visible door: its position gives the victory point.
    engine::Ref<engine::GameObject> FireDoor;

    // The fire door of the running level, set when it wakes; empty once it has gone (and after
    // LevelState::Reset).
    static inline engine::Ref<OpenDoor> Instance;
    // The fire character stands in its door with its key.
    static inline bool openFire = false;

protected:
    bool& openFlag() override { return openFire; }
    const engine::GameObject* doorObject() const override { return FireDoor.get(); }
    void Register() override { Instance = this; }
};

}  // namespace game
