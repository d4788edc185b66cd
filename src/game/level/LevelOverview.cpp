/*
 * Switches the level between normal play and a free camera view, keeping camera, HUD controls and
 * characters in step. Toggle and the per-frame Update both go through SetOverview, which stops or
 * releases the characters, swaps the controls and tells the camera controller to zoom. While the
 * view is on, Update ends it on a death or win, and otherwise keeps the characters stopped and the
 * camera on its free point. The stopped_ list remembers whom to release afterwards.
 */
#include "game/level/LevelOverview.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerHandler.h"
#include "game/characters/CharacterController.h"
#include "game/elements/CameraController.h"
#include "game/level/Controlinking.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

// The level under the HUD's controls during the overview: a pointer dragging it pans the
// overview camera by the distance it moved, the level following the pointer.
class OverviewDrag : public engine::Component, public engine::UiPointerHandler {
public:
    engine::Ref<game::CameraController> camera;

    bool HandlesDrag() const override { return true; }
    bool DragStartsAtOnce() const override { return true; }
    void OnDrag(const engine::UiPointerData& data) override {
        game::CameraController* c = camera.get();
        engine::Camera* view = c ? c->camera.get() : nullptr;
        if (!view) return;
        // Both points are converted with the same camera, so its own position cancels out and only
        // the world distance of this drag step remains. The pan is the opposite: a pointer moving
        // 2 units right pans by -2, which shifts the level right on screen with it.
        const glm::vec2 moved =
            view->ScreenToWorld(data.position) - view->ScreenToWorld(data.position - data.delta);
        c->PanBy(-moved);
    }
};

}  // namespace

void LevelOverview::Start() {
    // A camera assigned before Start is kept; the search only fills an empty reference.
    if (!camera) camera = world().FindObjectOfType<game::CameraController>();
    if (!camera) {
        engine::Log::Info("the level has no overview camera: the view button is hidden");
        if (engine::Button* b = viewButton.get()) b->gameObject().SetActive(false);
        return;
    }
    MakeDragArea();
}

// Behind the controls the joystick sits among, hidden until the overview starts.
void LevelOverview::MakeDragArea() {
    engine::OnScreenJoystick* stick = joystick.get();
    engine::Transform* controlsGroup = stick ? stick->transform().parent() : nullptr;
    // Without a joystick under a parent there is no drag area; the overview still works, since
    // ShowControls checks dragArea_ before using it.
    if (!controlsGroup) return;
    engine::GameObject& area = world().CreateObject("OverviewDragArea", controlsGroup);
    area.AddComponent<engine::RectTransform>().Stretch();
    area.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    area.AddComponent<OverviewDrag>().camera = camera;
    area.transform().SetSiblingIndex(0);
    area.SetActive(false);
    dragArea_ = &area;
}

// Merges the run's two characters with those found by tag, so it also works without a live
// GameManager. A character found both ways is listed once.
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

// One dead or winning character is enough, even if the other can still play.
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
        // A character that already cannot move is skipped and not recorded, so the overview's end
        // does not free one that something else is holding.
        if (!c || !c->canMove || c->isDead || c->isWin) continue;
        c->canMove = false;
        c->horizontalMove = 0.0f;
        c->jump = false;
        c->SetWithChangePlayer();  // stops the run; a fall or a jump goes on
        // This runs every frame, and a character given canMove back in between is stopped again;
        // the search keeps it from being listed twice.
        if (std::find(stopped_.begin(), stopped_.end(), engine::Ref<engine::GameObject>(o)) ==
            stopped_.end())
            stopped_.emplace_back(o);
    }
}

// Characters destroyed since they were stopped are skipped. Clearing the list lets the next
// overview start with its own set.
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
    // Alpha 0 alone would leave an invisible button that still takes presses, so input and
    // raycasts are switched off with it.
    if (engine::CanvasGroup* group = jumpGroup.get()) {
        group->alpha = overview ? 0.0f : 1.0f;
        group->interactable = !overview;
        group->blocksRaycasts = !overview;
    }
    if (engine::OnScreenJoystick* stick = joystick.get()) stick->gameObject().SetActive(overview);
    if (engine::GameObject* area = dragArea_.get()) area->SetActive(overview);
    if (engine::Graphic* face = viewButtonFace.get()) face->color = overview ? faceOn : faceNormal;
}

void LevelOverview::Toggle() {
    SetOverview(!on_);
}

// RunEnding blocks only switching on; switching off must stay possible then, because Update calls
// this with false at a death or win. The flag changes before the other steps, and a repeated
// request returns early, so the zoom is not applied twice.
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
        // Characters are released last, once the camera has been told to return and the move
        // controls are back.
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
    // The list is rewritten only when it differs: if a swap leaves the new character as the single
    // target, the size is still 1 but the entry is not the point, so it is replaced.
    if (follow && point && (follow->targets.size() != 1 || follow->targets.front().get() != point))
        follow->targets.assign(1, point);
}

}  // namespace game
