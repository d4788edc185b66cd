#pragma once
// The level camera's overview mode. A button (ButtonZoomSetCameraSize) zooms the camera out to
// amountOfChangeCameraSize and lets the player pan a free camera point ("CAM FOLLOW OBJECT")
// that the camera follows; the same button brings the camera back to the active character at
// the level's normal size.
//
// Panning: the on-screen joystick and the keys (the "Horizontal" and "Vertical" axes: the arrow
// keys, A/D, W/S) move the point, each axis by whichever of the two is tilted further; at full
// tilt it crosses its whole range in crossSeconds (never slower than moveCamZoom units per
// second). PanBy moves it by a distance (a drag on the level). The point is kept where the
// follow camera can actually centre its view at the camera's present size (the view inside the
// follow camera's numeric boundaries) and at least offsetHorizontal / offsetVertical inside
// those boundaries, so every move of the point moves the view; when the view is wider (or
// taller) than the level it stays centred.
//
// The size change runs over frames: t grows by frame time x speedMove until it reaches
// `duration` (10 s with the defaults) and each frame the size moves to lerp(size, target,
// t / duration), so it eases toward the target from the first frames on. A new mode replaces
// a running change. While `stopCam` is set no change runs.
//
// Leaving overview gives the follow camera 0.2 s smoothness, its camera window
// (returnCameraWindow) and the physics-step update; entering it follows the free point in the
// late update, with no camera window and smoothnessCam.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/OnScreenJoystick.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraController : public engine::Component {
public:
    static constexpr const char* kFreePointName = "CAM FOLLOW OBJECT";

    // --- scene values ---
    float amountOfChangeCameraSize = 4.0f;
    float duration = 1.0f;
    float speedMove = 0.1f;
    float moveCamZoom = 8.0f;                // least pan speed at full tilt, units per second
    float crossSeconds = 1.5f;               // the time a full tilt takes across the point's range
    glm::vec2 offsetHorizontal{4.0f, 4.0f};  // margins from the left / right boundary
    glm::vec2 offsetVertical{4.0f, 4.0f};    // margins from the bottom / top boundary
    float smoothnessCam = 0.1f;              // the follow camera's smoothness in overview (seconds)
    // The camera window the follow camera gets back when overview ends (world units).
    glm::vec2 returnCameraWindow{1.5f, 1.0f};
    engine::Ref<engine::Camera> camera;        // empty: the main camera at Start
    engine::Ref<engine::FollowCamera> follow;  // empty: the one on the camera
    engine::Ref<engine::OnScreenJoystick> singleJoystick;
    // Overrides the joystick's direction (tools and tests); the keys still count.
    std::function<glm::vec2()> joystickInput;

    // --- state ---
    bool isIncrease = true;
    bool isBackSize = false;
    bool isEndBack = true;
    bool stopCam = false;
    float primitiveCameraSize = 6.0f;
    engine::Ref<engine::GameObject> TargetTransform;
    glm::vec3 cameraPos{0.0f}, lastCamPos{0.0f};
    engine::Ref<engine::GameObject> go;  // the free camera point
    engine::Ref<engine::GameObject> cameraTarget;

    // The level's numeric boundaries (left, right, bottom, top), read at Start.
    float left = -1e6f, right = 1e6f, bottom = -1e6f, top = 1e6f;

    void ButtonZoomSetCameraSize(bool value);
    void OnButtonCameraSizeClick();

    // The size a running change heads for (the last one started).
    float targetSize() const { return targetSize_; }
    bool sizeChanging() const { return sizeRoutine_ != 0 && IsRoutineRunning(sizeRoutine_); }
    // The pan direction, -1..1 per axis: the joystick's or the keys', the further tilted.
    glm::vec2 JoystickDirection() const;
    // Moves the free point by `delta` world units (in overview; kept in its range).
    void PanBy(glm::vec2 delta);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ChangeSize(float target);
    engine::GameObject* ActiveCharacter() const;
    // Where the free point may go now: min and max per axis (min > max: centred on the axis).
    void PointRange(glm::vec2& min, glm::vec2& max) const;
    glm::vec2 Clamped(glm::vec2 p) const;

    engine::RoutineId sizeRoutine_ = 0;
    float targetSize_ = 6.0f;
};

}  // namespace game
