/*
 * Runs the end of a rescue level from trigger contact to the pair's cheer. Each physics step a
 * character with its key stays inside, the cage raises that character's door flag and, the first
 * time, sends its key; the arrival callback then asks the level run to check the win. Opening is a
 * separate step requested from outside through SetCageOpenAnimation.
 */
#include "game/elements/Cage.h"

#include <cstddef>
#include <string>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterState.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names) {
    // The index is valid only if Range leaves out its upper end: for 3 names it must draw 0, 1 or
    // 2.
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

void Cage::OnEnable() {
    // The door flags are static and outlive a level, so they are lowered here before either
    // character can reach this cage.
    OpenDoor::openFire = false;
    openDoorIce::openIce = false;
    DressPair();
}

void Cage::DressPair() {
    engine::SkeletonAnimation* boy = fireSkeleton.get();
    engine::SkeletonAnimation* girl = waterSkeleton.get();
    engine::Log::Info("id:" + std::to_string(skinID) +
                      "ske:" + (boy ? boy->gameObject().name() : std::string("none")));
    if (boy && boy->valid()) MixSkinManager::Dress(*boy, skinID, 0, "boy");
    if (girl && girl->valid()) MixSkinManager::Dress(*girl, skinID, 0, "girl");
}

void Cage::OnTriggerStay2D(engine::Collider2D& other) {
    const bool isFire = other.gameObject().CompareTag("Player");
    if (!isFire && !other.gameObject().CompareTag("PlayerIce")) return;
    CharacterController* c = CharacterController::OfCollider(other);
    if (!c || !c->hasKey) return;

    // Once both keys have been sent, the win is checked again on each step the water character
    // stays, in case the check on arrival did not succeed. Only one of the two characters does
    // this, so a step does not check twice.
    if (!isFire && haveMoveKeyFire && haveMoveKeyIce && !GameManager::LevelWon())
        if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(skinID);
    // Read after the check above, which may just have won the level; in that case no door
    // animation or key is started.
    const bool won = GameManager::LevelWon();
    if (!won) c->SetDoorAnimation(Pick(CharacterState::Doors));
    (isFire ? OpenDoor::openFire : openDoorIce::openIce) = true;
    bool& sent = isFire ? haveMoveKeyFire : haveMoveKeyIce;
    if (!won && !sent) {
        // Set before sending, since this callback repeats every step and would otherwise send the
        // key again.
        sent = true;
        SendKey(isFire);
    }
}

void Cage::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") && !other.gameObject().CompareTag("PlayerIce"))
        return;
    if (CharacterController* c = CharacterController::OfCollider(other)) c->isDoor = false;
}

void Cage::SendKey(bool isFire) {
    engine::Ref<engine::GameObject> lock = isFire ? fireKey : waterKey;
    // The callback may run after the key's flight, so it captures Refs and tests the cage and the
    // lock again on arrival.
    engine::Ref<Cage> self = this;
    auto arrive = [self, lock] {
        Cage* cage = self.get();
        if (!cage) return;
        if (engine::GameObject* key = lock.get()) key->SetActive(true);
        if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(cage->skinID);
    };
    GamePlayCanvasController* hud = GamePlayCanvasController::LiveInstance();
    if (!hud) {
        arrive();
        return;
    }
    const glm::vec2 target = lock ? lock->transform().position() : transform().position();
    hud->SetPosKey(isFire, hud->KeyIconWorld(isFire), target, arrive);
}

void Cage::SetCageOpenAnimation() {
    // A second call neither replays the opening nor starts another cheer.
    if (haveOpen) return;
    haveOpen = true;
    if (engine::ClipAnimator* a = cageAnimation.get()) a->Play("open");
    if (gameObject().activeInHierarchy()) StartRoutine(Cheer());
}

// The skeletons are fetched after the wait, so one that went away meanwhile is skipped. Each draws
// its own win animation, plays it once and then loops its idle one.
engine::Routine Cage::Cheer() {
    co_await engine::Wait::Seconds(kCheerDelay);
    if (engine::SkeletonAnimation* boy = fireSkeleton.get(); boy && boy->valid()) {
        boy->SetAnimation(0, "boy_" + std::string(Pick(CharacterState::Wins)), false);
        boy->AddAnimation(0, "boy_idle", true, 0.0f);
    }
    if (engine::SkeletonAnimation* girl = waterSkeleton.get(); girl && girl->valid()) {
        girl->SetAnimation(0, "girl_" + std::string(Pick(CharacterState::Wins)), false);
        girl->AddAnimation(0, "girl_idle", true, 0.0f);
    }
}

}  // namespace game
