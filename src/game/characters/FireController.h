#pragma once
// The fire character (object tagged "Player"): under control while the level run manager's
// `fire` flag is true; "watter" and "black" kill it, it swims safely in "Fire" (drawn behind),
// takes "KeyFire" and the fire and general checkpoints. All behaviour is CharacterController's.
#include "game/characters/CharacterSingleton.h"

namespace game {

class FireController : public CharacterSingleton<FireController> {
public:
    FireController();
};

}  // namespace game
