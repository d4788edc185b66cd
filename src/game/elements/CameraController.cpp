#include "game/elements/CameraController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/base/Log.h"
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
    if (camera) primitiveCameraSize = camera->size;
    targetSize_ = primitiveCameraSize;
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
    const bool fire = run ? run->fire : true;
    if (run) {
        if (engine::GameObject* p = fire ? run->Pfire.get() : run->Pwater.get()) return p;
    }
    return world().FindWithTag(fire ? "Player" : "PlayerIce");
}

void CameraController::ButtonZoomSetCameraSize(bool value) {
    isIncrease = value;
    if (value) stopCam = false;
    OnButtonCameraSizeClick();
}

void CameraController::OnButtonCameraSizeClick() {
    if (!camera) return;
    engine::GameObject* active = ActiveCharacter();
    TargetTransform = active;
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
        }
    } else if (follow) {
        follow->horizontalSmoothness = 0.2f;
        follow->verticalSmoothness = 0.2f;
        follow->cameraWindow = returnCameraWindow;
        follow->updateMode = engine::FollowCamera::UpdateMode::FixedUpdate;
        SetFirstTarget(*follow, active);
    }
    if (sizeRoutine_) StopRoutine(sizeRoutine_);
    targetSize_ = target;
    sizeRoutine_ = StartRoutine(ChangeSize(target));
}

engine::Routine CameraController::ChangeSize(float target) {
    float t = 0.0f;
    while (t < duration && !stopCam) {
        t += engine::Time::deltaTime() * speedMove;
        if (camera) camera->size = glm::mix(camera->size, target, std::min(t / duration, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

glm::vec2 CameraController::JoystickDirection() const {
    glm::vec2 d{0.0f};
    if (joystickInput)
        d = joystickInput();
    else if (singleJoystick)
        d = singleJoystick->stick();
    return glm::clamp(d, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void CameraController::Update() {
    if (!isIncrease || !go) return;
    glm::vec2 p =
        go->transform().position() + JoystickDirection() * moveCamZoom * engine::Time::deltaTime();
    const float minX = left + offsetHorizontal.x, maxX = right - offsetHorizontal.y;
    const float minY = bottom + offsetVertical.x, maxY = top - offsetVertical.y;
    // Bounds narrower than their margins: the point stays in the middle.
    p.x = minX <= maxX ? std::clamp(p.x, minX, maxX) : (left + right) * 0.5f;
    p.y = minY <= maxY ? std::clamp(p.y, minY, maxY) : (bottom + top) * 0.5f;
    go->transform().SetPosition(p);
}

}  // namespace game
