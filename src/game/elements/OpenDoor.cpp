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

bool OpenDoor::IsRescueLevelNumber(int level) {
    return level == 3 || (level > 10 && level % 10 == 5);
}

bool OpenDoor::isRescueLevel() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;
    return IsRescueLevelNumber(world->activeSceneIndex() - 1);
}

glm::vec3 OpenDoor::GetVictoryPos() const {
    const engine::GameObject* door = FireDoor.get();
    const glm::vec2 p = door ? door->transform().position() : transform().position();
    return {p.x, p.y - 0.5f, 0.0f};
}

void OpenDoor::PlayAnimation(const std::string& name) {
    lastAnimation = name;
    if (engine::ClipAnimator* a = anim.get()) a->Play(name);
}

void OpenDoor::Awake() {
    Instance = this;
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
    openFire = false;
    StartRoutine(ClosingSequence());
}

void OpenDoor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OpenDoor::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    CharacterController* fire = CharacterOf(other);
    if (!fire || !fire->hasKey) return;
    if (!LevelWon()) {
        fire->SetDoorAnimation(RandomDoorPose());
        if (!isOpen) {
            isOpen = true;
            AudioManager::Instance().Shot("OpenDoor");
            PlayAnimation("doorFire");
        }
    }
    openFire = true;
    if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
}

void OpenDoor::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    CharacterController* fire = CharacterOf(other);
    if (!fire || !fire->hasKey) return;
    fire->isDoor = false;
    isOpen = false;
    PlayAnimation("doorFireClose");
    AudioManager::Instance().Shot("CloseDoor");
    openFire = false;
    if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
}

engine::Routine OpenDoor::ClosingSequence() {
    engine::Wait::Until won(&LevelWon);
    co_await won;
    co_await engine::Wait::Seconds(kCloseDelay);
    if (!isRescueLevel()) {
        if (GameManager* gm = GameManager::LiveInstance())
            if (engine::GameObject* p = gm->Pfire.get())
                if (CharacterController* c = CharacterController::Of(*p)) c->SetSortingOrder(true);
    }
    PlayAnimation("doorFireClose");
    AudioManager::Instance().Shot("CloseDoor");
    closingDone_ = true;
}

}  // namespace game
