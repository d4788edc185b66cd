/*
 * Drives an exit door along two paths that share its animation and sound calls. Trigger callbacks
 * open and close it with the character's presence, while a routine started in Awake closes it
 * after the win. The stay callback raises the flag behind openFlag() before it asks for a win
 * check, and the exit callback lowers it before asking again, so the check runs once the flag is
 * current.
 */
#include "game/elements/ExitDoor.h"

#include <cstddef>

#include "engine/anim/ClipAnimator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterState.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

// Range must leave out n, since n itself would index one past the last pose.
std::string_view RandomDoorPose() {
    const auto n = static_cast<int>(CharacterState::Doors.size());
    return CharacterState::Doors[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

}  // namespace

bool ExitDoor::IsRescueLevelNumber(int level) {
    // Levels 15 and 25 match; 5 fails the level > 10 test, and 3 has its own case.
    return level == 3 || (level > 10 && level % 10 == 5);
}

bool ExitDoor::isRescueLevel() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;
    return IsRescueLevelNumber(world->activeSceneIndex() - 1);
}

glm::vec3 ExitDoor::GetVictoryPos() const {
    const engine::GameObject* door = doorObject();
    const glm::vec2 p = door ? door->transform().position() : transform().position();
    return {p.x, p.y - 0.5f, 0.0f};
}

void ExitDoor::PlayAnimation(std::string_view name) {
    lastAnimation = name;
    if (engine::ClipAnimator* a = anim.get()) a->Play(name);
}

void ExitDoor::Awake() {
    Register();
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
    // The flag is static and outlives the door, so a newly created door must clear what an earlier
    // one left raised.
    openFlag() = false;
    StartRoutine(ClosingSequence());
}

void ExitDoor::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(twin_.tag)) return;
    CharacterController* character = CharacterController::OfCollider(other);
    if (!character || !character->hasKey) return;
    if (!GameManager::LevelWon()) {
        character->SetDoorAnimation(RandomDoorPose());
        // The stay callback repeats, so isOpen keeps the sound and animation to the first step
        // until an exit resets it.
        if (!isOpen) {
            isOpen = true;
            AudioManager::Instance().Shot("OpenDoor");
            PlayAnimation(twin_.openAnimation);
        }
    }
    openFlag() = true;
    if (twin_.checksWin)
        if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
}

void ExitDoor::OnTriggerExit2D(engine::Collider2D& other) {
    // The door or the character going with its scene (a scene change, the game ending) is no
    // walk out of the door: nothing closes, and the managers may already be gone.
    if (destroyPending() || other.destroyPending()) return;
    if (!other.gameObject().CompareTag(twin_.tag)) return;
    CharacterController* character = CharacterController::OfCollider(other);
    if (!character || !character->hasKey) return;
    character->isDoor = false;
    isOpen = false;
    PlayAnimation(twin_.closeAnimation);
    AudioManager::Instance().Shot("CloseDoor");
    openFlag() = false;
    if (twin_.checksWin)
        if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
}

engine::Routine ExitDoor::ClosingSequence() {
    engine::Wait::Until won(&GameManager::LevelWon);
    co_await won;
    co_await engine::Wait::Seconds(kCloseDelay);
    if (!isRescueLevel()) {
        // Manager and character are looked up after the waits, as either may have gone meanwhile;
        // the door still closes without them.
        if (GameManager* gm = GameManager::LiveInstance()) {
            engine::GameObject* own = twin_.isFire ? gm->Pfire.get() : gm->Pwater.get();
            if (own)
                if (CharacterController* c = CharacterController::Of(*own))
                    c->SetSortingOrder(true);
        }
    }
    PlayAnimation(twin_.closeAnimation);
    AudioManager::Instance().Shot("CloseDoor");
    closingDone_ = true;
}

}  // namespace game
