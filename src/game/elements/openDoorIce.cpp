#include "game/elements/openDoorIce.h"

#include "game/elements/OpenDoor.h"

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

// The character whose collider it is (the collider may sit on a child of the character).
CharacterController* CharacterOf(engine::Collider2D& other) {
    for (engine::Transform* t = &other.gameObject().transform(); t; t = t->parent())
        if (CharacterController* c = CharacterController::Of(t->gameObject())) return c;
    return nullptr;
}

std::string_view RandomDoorPose() {
    const auto n = static_cast<int>(CharacterState::Doors.size());
    return CharacterState::Doors[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

bool LevelWon() {
    GameManager* gm = GameManager::LiveInstance();
    return gm && gm->win;
}

}  // namespace

bool openDoorIce::isRescueLevel() {
    return OpenDoor::isRescueLevel();
}

glm::vec3 openDoorIce::GetVictoryPos() const {
    const engine::GameObject* door = IceDoor.get();
    const glm::vec2 p = door ? door->transform().position() : transform().position();
    return {p.x, p.y - 0.5f, 0.0f};
}

void openDoorIce::PlayAnimation(const std::string& name) {
    lastAnimation = name;
    if (engine::ClipAnimator* a = anim.get()) a->Play(name);
}

void openDoorIce::Awake() {
    Instance = this;
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
    openIce = false;
    StartRoutine(ClosingSequence());
}

void openDoorIce::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void openDoorIce::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("PlayerIce")) return;
    CharacterController* ice = CharacterOf(other);
    if (!ice || !ice->hasKey) return;
    if (!LevelWon()) {
        ice->SetDoorAnimation(RandomDoorPose());
        if (!isOpen) {
            isOpen = true;
            AudioManager::Instance().Shot("OpenDoor");
            PlayAnimation("DoorIceOpen");
        }
    }
    openIce = true;
}

void openDoorIce::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("PlayerIce")) return;
    CharacterController* ice = CharacterOf(other);
    if (!ice || !ice->hasKey) return;
    ice->isDoor = false;
    isOpen = false;
    PlayAnimation("DoorIceClose");
    AudioManager::Instance().Shot("CloseDoor");
    openIce = false;
}

engine::Routine openDoorIce::ClosingSequence() {
    engine::Wait::Until won(&LevelWon);
    co_await won;
    co_await engine::Wait::Seconds(OpenDoor::kCloseDelay);
    if (!isRescueLevel()) {
        if (GameManager* gm = GameManager::LiveInstance())
            if (engine::GameObject* p = gm->Pwater.get())
                if (CharacterController* c = CharacterController::Of(*p)) c->SetSortingOrder(true);
    }
    PlayAnimation("DoorIceClose");
    AudioManager::Instance().Shot("CloseDoor");
    closingDone_ = true;
}

}  // namespace game
