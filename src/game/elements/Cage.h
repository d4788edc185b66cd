#pragma once
// The rescue cage that ends rescue levels instead of the two doors. A pair wearing the caged
// skin (skinID) sits in it. Each character that reaches it holding its key sends its key from
// the HUD's key icon into the cage's lock (GamePlayCanvasController::SetPosKey; without a HUD
// the key arrives at once); on arrival the lock shows the key and the level run checks the
// win with skinID. A character's door flag (OpenDoor::openFire / openDoorIce::openIce) stays
// raised once it reached the cage with its key. When the win frees a new skin the level run
// calls SetCageOpenAnimation: the cage opens ("open") and 0.5 s later the pair cheers.
//
// A character's flag is raised before its key is sent, so a key that arrives at once (no HUD)
// still finds both flags when it checks the win.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class ClipAnimator;
}  // namespace engine

namespace game {

class Cage : public Singleton<Cage> {
public:
    static constexpr float kCheerDelay = 0.5f;

    int skinID = 0;
    int remoteIndex = 0;
    engine::Ref<engine::GameObject> fireKey, waterKey;  // the keys drawn in the locks
    engine::Ref<engine::SkeletonAnimation> fireSkeleton, waterSkeleton;
    engine::Ref<engine::ClipAnimator> cageAnimation;  // its state "open" opens the cage
    bool haveMoveKeyFire = false, haveMoveKeyIce = false;
    bool hasWin = false;
    bool haveOpen = false;

    void SetCageOpenAnimation();

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;

private:
    void DressPair();
    void SendKey(bool isFire);
    engine::Routine Cheer();
};

}  // namespace game
