/*
 * Cycles a thrower between holding a ball and reloading. Hold creates the ball as a child, so it
 * follows the thrower; pNemTuyet launches and detaches it, then schedules the next Hold.
 */
#include "game/elements/nemTuyet.h"

#include "engine/anim/ClipAnimator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/elements/snowBall.h"

namespace game {

void nemTuyet::Awake() {
    ExposeMethod("pNemTuyet", [this] { pNemTuyet(); });
}

void nemTuyet::Start() {
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
    Hold();
}

void nemTuyet::Hold() {
    if (!snow.valid() || !snowBall1) return;
    engine::Transform& at = snowBall1->transform();
    engine::GameObject& ball = world().Instantiate(snow, at.position(), at.rotation());
    ball.transform().SetParent(&transform(), true);
    snowObj = &ball;
}

void nemTuyet::pNemTuyet() {
    // With no ball in hand the throw is skipped, but the pause and reload still run.
    if (snowObj) {
        if (auto* ball = snowObj->GetComponent<snowBall>()) ball->Throw();
        snowObj->transform().SetParent(nullptr, true);
        // Forgotten here, because the flying ball destroys itself.
        snowObj = nullptr;
    }
    if (anim) anim->SetEnabled(false);
    Invoke("reload", kReload, [this] {
        if (anim) anim->SetEnabled(true);
        Hold();
    });
}

}  // namespace game
