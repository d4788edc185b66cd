/*
 * Puts the statics that a level's separately built parts share back to their defaults, through the
 * owning class where it offers a clearing call and by direct assignment otherwise.
 */
#include "game/level/LevelState.h"

#include "game/characters/CharacterController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/elements/ControllRope3.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/controllerRope.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/elements/xich.h"
#include "game/level/GamePlayCanvasController.h"

namespace game::LevelState {

void Reset() {
    CharacterController::ClearLevelSeams();
    // The pointer is unhooked first; the countdown behind it is a separate static and is zeroed on
    // its own.
    PlayerAnimationController::magnetTime = nullptr;
    GamePlayCanvasController::useMagnet = 0.0f;
    OpenDoor::openFire = false;
    openDoorIce::openIce = false;
    openDoorVa::openVa = false;
    OpenDoor::Instance.reset();
    openDoorIce::Instance.reset();
    controllerRope::ClearShared();
    ControllRope3::ClearShared();
    xich::len = false;
}

}  // namespace game::LevelState
