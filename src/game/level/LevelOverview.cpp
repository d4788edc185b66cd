#include "game/level/LevelOverview.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/characters/CharacterController.h"
#include "game/elements/CameraController.h"
#include "game/level/Controlinking.h"
#include "game/level/GameManager.h"

namespace game {

void LevelOverview::Start() {
    if (!camera) camera = world().FindObjectOfType<game::CameraController>();
    if (!camera) {
        engine::Log::Info("the level has no overview camera: the view button is hidden");
        if (engine::Button* b = viewButton.get()) b->gameObject().SetActive(false);
    }
}

std::vector<engine::GameObject*> LevelOverview::Characters() const {
    std::vector<engine::GameObject*> out;
    auto add = [&out](engine::GameObject* o) {
        if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    };
    if (game::GameManager* run = game::GameManager::LiveInstance()) {
        add(run->Pfire.get());
        add(run->Pwater.get());
    }
    add(world().FindWithTag("Player"));
    add(world().FindWithTag("PlayerIce"));
    return out;
}

bool LevelOverview::RunEnding() const {
    if (game::GameManager* run = game::GameManager::LiveInstance())
        if (run->win || run->isCalWin) return true;
    for (engine::GameObject* o : Characters())
        if (game::CharacterController* c = game::CharacterController::Of(*o))
            if (c->isDead || c->isWin) return true;
    return false;
}

void LevelOverview::StopCharacters() {
    for (engine::GameObject* o : Characters()) {
        game::CharacterController* c = game::CharacterController::Of(*o);
        if (!c || !c->canMove || c->isDead || c->isWin) continue;
        c->canMove = false;
        c->horizontalMove = 0.0f;
        c->jump = false;
        c->SetWithChangePlayer();  // stops the run; a fall or a jump goes on
        if (std::find(stopped_.begin(), stopped_.end(), engine::Ref<engine::GameObject>(o)) ==
            stopped_.end())
            stopped_.emplace_back(o);
    }
}

void LevelOverview::ReleaseCharacters() {
    for (const auto& ref : stopped_) {
        engine::GameObject* o = ref.get();
        if (!o) continue;
        game::CharacterController* c = game::CharacterController::Of(*o);
        if (c && !c->isDead && !c->isWin) c->canMove = true;
    }
    stopped_.clear();
}

void LevelOverview::ShowControls(bool overview) {
    if (game::Controlinking* link = controls.get()) {
        if (overview) link->ResetAll();
        link->DisableMove(!overview);
    }
    if (engine::CanvasGroup* group = jumpGroup.get()) {
        group->alpha = overview ? 0.0f : 1.0f;
        group->interactable = !overview;
        group->blocksRaycasts = !overview;
    }
    if (engine::OnScreenJoystick* stick = joystick.get()) stick->gameObject().SetActive(overview);
    if (engine::Graphic* face = viewButtonFace.get()) face->color = overview ? faceOn : faceNormal;
}

void LevelOverview::Toggle() {
    SetOverview(!on_);
}

void LevelOverview::SetOverview(bool value) {
    game::CameraController* cam = camera.get();
    if (!cam || value == on_) return;
    if (value && RunEnding()) return;  // no overview over a death or the victory
    on_ = value;
    if (value) {
        StopCharacters();
        ShowControls(true);
        cam->ButtonZoomSetCameraSize(true);
    } else {
        cam->ButtonZoomSetCameraSize(false);
        ShowControls(false);
        ReleaseCharacters();
    }
}

void LevelOverview::Update() {
    if (!on_) return;
    if (RunEnding()) {
        SetOverview(false);
        return;
    }
    StopCharacters();
    // A swap points the camera at the new character: the overview keeps the free point.
    game::CameraController* cam = camera.get();
    engine::FollowCamera* follow = cam ? cam->follow.get() : nullptr;
    engine::GameObject* point = cam ? cam->go.get() : nullptr;
    if (follow && point && (follow->targets.size() != 1 || follow->targets.front().get() != point))
        follow->targets.assign(1, point);
}

}  // namespace game
