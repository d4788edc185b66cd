#pragma once
// What a level run leaves behind in static fields, and the one call that clears it.
//
// The level's components share a little state through statics, because the pieces that meet
// in a level are built separately (the characters, the doors, the HUD) and find each other only
// at run time:
//   - the characters' level seams (CharacterController::isFireControlled, releaseControls,
//     levelDie, takeEffect, ..., see CharacterController.h), bound by the level run
//     (GameManager) when it wakes;
//   - the magnet time the characters' animation reads (PlayerAnimationController::magnetTime),
//     bound by the HUD to its countdown (GamePlayCanvasController::useMagnet);
//   - the door flags (OpenDoor::openFire, openDoorIce::openIce, openDoorVa::openVa) and the
//     handles of the level's two exit doors (OpenDoor::Instance, openDoorIce::Instance);
//   - the shared pressed state of the two groups of pressure buttons (controllerRope::down,
//     down1..down3 and ControllRope3's) and the winding flag of the chain (xich::len).
//
// Reset() puts every one of them back to its default: hooks unbound, flags down, handles
// empty, the magnet countdown at 0. The level run calls it when it goes (GameManager's
// OnDestroy, which runs when the level scene is unloaded or its world ends), so the next scene,
// and the next level, start clean; tests call it instead of clearing statics by hand.
//
// Not level state, and left alone by Reset():
//   - how the run ended, for the home scene (MainMenuManager::isWin, isHome,
//     isChooseLevelSelected, isWordComplete, collectedWinGold): set by the level, read after it
//     has gone;
//   - scene routing and the screen transition (SceneMgr::isLoading, TransitionFX::fadeDone),
//     which span the scene change itself; the event bus, emptied by the routing before every
//     load;
//   - hooks bound once at start-up (UIManager::playSound / openUrl, the banner hider of
//     SceneMgr) or by tests (the home and ad seams), and the services' statics (API, sound,
//     language, ads, analytics);
//   - the managers' singleton handles (game::Singleton<T>) and other engine::Ref handles (the
//     loading tip's randomTip::Instance): they read empty once their object has gone.
//
// A new static a level run writes is added here, with its default, and to the table of
// tests/game/level/LevelStateTest.cpp.

namespace game::LevelState {

void Reset();

}  // namespace game::LevelState
