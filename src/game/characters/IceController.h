#pragma once
// The ice character (object tagged "PlayerIce"): under control while the level run manager's
// `fire` flag is false; "Fire" and "black" kill it, it swims safely in "watter" (drawn behind,
// and may jump out of it), takes "KeyIce" and the ice and general checkpoints. Its ground contacts
// carry it but only its ground probe marks it grounded. All behaviour is CharacterController's.
#include "game/characters/CharacterSingleton.h"

namespace game {

class IceController : public CharacterSingleton<IceController> {
public:
    IceController();
};

}  // namespace game
