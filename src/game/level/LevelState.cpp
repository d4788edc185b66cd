#include "game/level/LevelState.h"

#include "game/characters/CharacterController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/level/GamePlayCanvasController.h"

namespace game::LevelState {

void Reset() {
    CharacterController::ClearLevelSeams();
    PlayerAnimationController::magnetTime = nullptr;
    GamePlayCanvasController::useMagnet = 0.0f;
    OpenDoor::openFire = false;
    openDoorIce::openIce = false;
    openDoorVa::openVa = false;
    OpenDoor::Instance.reset();
    openDoorIce::Instance.reset();
}

}  // namespace game::LevelState
