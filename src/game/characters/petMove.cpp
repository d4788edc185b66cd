/*
 * Keeps a pet beside its owner. OnEnable fills in the character references, and each Update asks
 * OwnerAnchor again for the target, so pet 2 changes owner when control switches. Position comes
 * first, then the flags, and Face runs last on the new position.
 */
#include "game/characters/petMove.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterController.h"
#include "game/elements/Slide.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

// The live run decides first, then the CharacterController hook if one is set; with neither, fire
// counts as controlled.
bool FireControlled() {
    if (GameManager* run = GameManager::LiveInstance()) return run->fire;
    if (CharacterController::isFireControlled) return CharacterController::isFireControlled();
    return true;
}

}  // namespace

void petMove::OnEnable() {
    if (transform().parent()) transform().SetParent(nullptr);
    engine::World& w = world();
    if (!Pfire) Pfire = w.FindWithTag("Player");
    if (!Pwater) Pwater = w.FindWithTag("PlayerIce");
    // Only a warning: OwnerAnchor treats any value other than 1 and 2 as a fire pet.
    if (pet < 0 || pet > 2)
        engine::Log::Warningf("Pet '{}': pet {} is not 0 (fire), 1 (ice) or 2 (controlled)",
                              gameObject().name(), pet);
    glm::vec2 anchor;
    engine::GameObject* owner = nullptr;
    if (pet != 2 && OwnerAnchor(anchor, owner)) transform().SetPosition(anchor);
}

bool petMove::OwnerAnchor(glm::vec2& anchor, engine::GameObject*& owner) const {
    const bool fireOwner = pet == 2 ? FireControlled() : pet != 1;
    owner = fireOwner ? Pfire.get() : Pwater.get();
    if (!owner) return false;
    const CharacterController* c = CharacterController::Of(*owner);
    if (c && c->posPet) {
        anchor = c->posPet->transform().position();
        return true;
    }
    anchor = owner->transform().TransformPoint(kDefaultAnchor);
    return true;
}

void petMove::Update() {
    glm::vec2 anchor;
    engine::GameObject* owner = nullptr;
    if (!OwnerAnchor(anchor, owner)) return;
    const float dt = engine::Time::deltaTime();
    glm::vec2 here = transform().position();
    float step = speed * dt;
    // While fire is controlled, speed eases by one unit per second: from 1.0 with dt 0.02 it
    // becomes 1.02, giving a step of 1.02 * 1.5 * 0.02 = 0.0306. Under ice it keeps its last
    // value.
    if (pet == 2) {
        if (FireControlled()) speed = MoveTowards(speed, 1.5f, dt);
        step = speed * 1.5f * dt;
    }
    if (GameManager::LevelWon()) {
        transform().SetPosition(owner->transform().position());
        SetFlags(false, true);
    } else if (here != anchor) {
        // The test used the position before this move, so isMove is still true on the arrival
        // frame.
        transform().SetPosition(MoveTowards(here, anchor, step));
        SetFlags(true, false);
    } else {
        SetFlags(false, false);
    }
    Face(anchor.x);
}

void petMove::Face(float anchorX) {
    const float x = transform().position().x;
    auto turn = [this] {
        faceRight = !faceRight;
        glm::vec2 s = transform().localScale();
        s.x = -s.x;
        transform().SetLocalScale(s);
    };
    // Equal x matches neither test, so the pet keeps its facing.
    if (x < anchorX && !faceRight) turn();
    if (x > anchorX && faceRight) turn();
}

void petMove::SetFlags(bool move, bool vic) {
    isMove = move;
    isVic = vic;
    if (anim) {
        anim->SetBool("isMove", move);
        anim->SetBool("isVic", vic);
    }
}

void petMove::Pbienmat() {
    gameObject().SetActive(false);
}

}  // namespace game
