/*
 * Switches the camera between following the active character and following a free point the player
 * can pan. A button click retargets the follow camera at once and starts a routine that changes
 * the view size over the next frames. Update and PanBy move the point only while isIncrease is
 * set, and both pass it through Clamped, whose limits depend on the camera's present size. Start
 * must run first, as it creates the point and reads the normal size and the boundaries.
 */
#include "game/elements/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

void SetFirstTarget(engine::FollowCamera& follow, engine::GameObject* target) {
    if (follow.targets.empty())
        follow.targets.emplace_back(target);
    else
        follow.targets.front() = target;
}

}  // namespace

void CameraController::Start() {
    if (!camera) camera = engine::Camera::main();
    if (!follow && camera) follow = camera->gameObject().GetComponent<engine::FollowCamera>();
    if (!camera)
        engine::Log::Error("CameraController: the level has no camera; overview does nothing");
    // Taken before any zoom, as this is the size that leaving overview returns to.
    if (camera) primitiveCameraSize = camera->size;
    targetSize_ = primitiveCameraSize;
    // Without numeric boundaries the defaults of a million units each way stay, which in practice
    // leaves the point unlimited.
    if (follow && follow->useBoundaries) {
        left = follow->minX;
        right = follow->maxX;
        bottom = follow->minY;
        top = follow->maxY;
    }
    engine::GameObject& point = world().CreateObject(kFreePointName);
    if (engine::GameObject* ice = world().FindWithTag("PlayerIce"))
        point.transform().SetPosition(ice->transform().position());
    go = &point;
}

engine::GameObject* CameraController::ActiveCharacter() const {
    GameManager* run = GameManager::LiveInstance();
    // With no level run the fire character counts as active; with a run whose reference is empty,
    // the lookup falls back to the tag.
    const bool fire = run ? run->fire : true;
    if (run) {
        if (engine::GameObject* p = fire ? run->Pfire.get() : run->Pwater.get()) return p;
    }
    return world().FindWithTag(fire ? "Player" : "PlayerIce");
}

void CameraController::ButtonZoomSetCameraSize(bool value) {
    isIncrease = value;
    // Only entering overview lifts stopCam; leaving does not, so a stop still set then keeps the
    // size as it is.
    if (value) stopCam = false;
    OnButtonCameraSizeClick();
}

void CameraController::OnButtonCameraSizeClick() {
    if (!camera) return;
    engine::GameObject* active = ActiveCharacter();
    TargetTransform = active;
    // Overview starts from the active character, not from where the last pan ended.
    if (go && active) go->transform().SetPosition(active->transform().position());
    const glm::vec2 camAt = camera->transform().position();
    cameraPos = {camAt, 0.0f};
    float target = primitiveCameraSize;
    if (isIncrease) {
        if (isEndBack) {
            isEndBack = false;
            lastCamPos = cameraPos;
        }
        target = amountOfChangeCameraSize;
        if (follow) {
            SetFirstTarget(*follow, go.get());
            follow->updateMode = engine::FollowCamera::UpdateMode::LateUpdate;
            follow->cameraWindow = {0.0f, 0.0f};
            follow->horizontalSmoothness = smoothnessCam;
            follow->verticalSmoothness = smoothnessCam;
        }
        // This clamp uses the view size at the moment of the click; Update repeats it each frame
        // while the size changes.
        if (go) go->transform().SetPosition(Clamped(go->transform().position()));
    } else if (follow) {
        follow->horizontalSmoothness = 0.2f;
        follow->verticalSmoothness = 0.2f;
        follow->cameraWindow = returnCameraWindow;
        follow->updateMode = engine::FollowCamera::UpdateMode::FixedUpdate;
        SetFirstTarget(*follow, active);
    }
    // Two routines running together would pull the size toward different targets.
    if (sizeRoutine_) StopRoutine(sizeRoutine_);
    targetSize_ = target;
    sizeRoutine_ = StartRoutine(ChangeSize(target));
}

engine::Routine CameraController::ChangeSize(float target) {
    float t = 0.0f;
    while (t < duration && !stopCam) {
        t += engine::Time::deltaTime() * speedMove;
        // Mixes from the present size, not the starting one, so each frame closes a share t /
        // duration of the gap that is left: at a share of 0.5, size 6 heading for 4 becomes 5,
        // then at least halfway again to 4.5. The cap of 1 makes the last frame land exactly on
        // the target. A duration of 0 skips the loop and leaves the size unchanged.
        if (camera) camera->size = glm::mix(camera->size, target, std::min(t / duration, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

glm::vec2 CameraController::JoystickDirection() const {
    glm::vec2 stick{0.0f};
    if (joystickInput)
        stick = joystickInput();
    else if (singleJoystick)
        stick = singleJoystick->stick();
    const glm::vec2 keys{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    glm::vec2 d;
    // The inputs are not added: stick 0.4 against keys -1 gives -1, and a tie goes to the stick.
    for (int i = 0; i < 2; i++)
        d[i] = std::fabs(stick[i]) >= std::fabs(keys[i]) ? stick[i] : keys[i];
    return glm::clamp(d, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void CameraController::PointRange(glm::vec2& min, glm::vec2& max) const {
    // The view's half size now, and the follow camera's offset from the point to its aim.
    const glm::vec2 half = camera ? glm::vec2{camera->halfWidth(), camera->size} : glm::vec2{0.0f};
    const glm::vec2 offset = follow ? follow->offset : glm::vec2{0.0f};
    // Each side keeps the larger of margin and half view. With boundaries 0 to 30, margins of 4, a
    // half width of 7 and no follow offset, x may run from 7 to 23. The offset is subtracted
    // because the camera aims at the point plus that offset.
    min = glm::vec2{left + std::max(offsetHorizontal.x, half.x),
                    bottom + std::max(offsetVertical.x, half.y)} -
          offset;
    max = glm::vec2{right - std::max(offsetHorizontal.y, half.x),
                    top - std::max(offsetVertical.y, half.y)} -
          offset;
}

// With boundaries 0 to 10 and a half width of 7 the range is 7 to 3, so x becomes their middle, 5;
// std::clamp must not be given such a reversed range.
glm::vec2 CameraController::Clamped(glm::vec2 p) const {
    glm::vec2 min, max;
    PointRange(min, max);
    // Bounds narrower than the view or the margins: the view stays in the middle.
    for (int i = 0; i < 2; i++)
        p[i] = min[i] <= max[i] ? std::clamp(p[i], min[i], max[i]) : (min[i] + max[i]) * 0.5f;
    return p;
}

void CameraController::PanBy(glm::vec2 delta) {
    if (!isIncrease || !go) return;
    go->transform().SetPosition(Clamped(go->transform().position() + delta));
}

void CameraController::Update() {
    if (!isIncrease || !go) return;
    glm::vec2 min, max;
    PointRange(min, max);
    const float seconds = crossSeconds > 0.0f ? crossSeconds : 1.0f;
    // A range of 16 units crossed in 1.5 s gives about 10.7 units per second; a range of 6 would
    // give 4, so moveCamZoom's 8 applies. A reversed range counts as 0.
    const glm::vec2 speed = glm::max(glm::vec2(moveCamZoom), glm::max(max - min, 0.0f) / seconds);
    // Runs without input too, which keeps the point in range as the view grows.
    go->transform().SetPosition(Clamped(go->transform().position() +
                                        JoystickDirection() * speed * engine::Time::deltaTime()));
}

}  // namespace game
