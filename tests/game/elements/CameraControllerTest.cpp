// The level camera's overview mode and the group camera.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "game/elements/CameraController.h"
#include "game/elements/cameraControll.h"

namespace {

using engine::FollowCamera;
using engine::GameObject;

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        GameObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->size = 6.0f;
        follow = &cam.AddComponent<FollowCamera>();
        follow->SetBoundaries(0.0f, 40.0f, -20.0f, 0.0f);
        fire = &world.CreateObject("Fire");
        fire->SetTag("Player");
        fire->transform().SetPosition({10.0f, -10.0f});
        ice = &world.CreateObject("Ice");
        ice->SetTag("PlayerIce");
        ice->transform().SetPosition({20.0f, -12.0f});
        follow->AddTarget(*fire);
        controller = &world.CreateObject("CameraController").AddComponent<game::CameraController>();
        controller->joystickInput = [this] { return stick; };
        world.input().AddSource(&input);
        run.Step(1);
    }
    ~CameraControllerTest() override { world.input().RemoveSource(&input); }
    glm::vec2 Point() const { return controller->go->transform().position(); }
    // Holds an axis from the next frame on for n frames, and runs them.
    void Hold(const char* axis, float value, int frames) {
        input.Axis(axis, value, run.framesRun() + 1, run.framesRun() + frames);
        run.Step(frames);
    }

    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    GameObject* fire = nullptr;
    GameObject* ice = nullptr;
    game::CameraController* controller = nullptr;
    glm::vec2 stick{0.0f, 0.0f};
    engine::ScriptedInput input;
};

TEST_F(CameraControllerTest, OverviewFollowsTheFreePointAndPanningStopsWhereTheViewMeetsTheEdge) {
    ASSERT_TRUE(controller->go);
    EXPECT_EQ(controller->go->name(), "CAM FOLLOW OBJECT");
    EXPECT_EQ(controller->go->transform().position(), ice->transform().position());
    EXPECT_FLOAT_EQ(controller->primitiveCameraSize, 6.0f);

    controller->ButtonZoomSetCameraSize(true);
    EXPECT_EQ(follow->targets.front().get(), controller->go.get());
    EXPECT_EQ(follow->updateMode, FollowCamera::UpdateMode::LateUpdate);
    // The free point starts on the active character, as near as the view can centre on it
    // (the character is less than half a view from the left edge).
    EXPECT_FLOAT_EQ(controller->go->transform().position().x, 6.0f * camera->aspect());
    EXPECT_FLOAT_EQ(controller->go->transform().position().y, fire->transform().position().y);
    EXPECT_EQ(follow->cameraWindow, glm::vec2(0.0f)) << "the view goes where the point goes";

    // At the overview's size 4 the view's centre stays a half view (4 high, 4 x aspect wide)
    // inside the boundaries.
    const float halfWidth = 4.0f * camera->aspect();
    struct Case {
        glm::vec2 stick;
        glm::vec2 end;
    };
    for (Case c :
         {Case{{1.0f, 1.0f}, {40.0f - halfWidth, -4.0f}}, Case{{-1.0f, -1.0f}, {halfWidth, -16.0f}},
          Case{{1.0f, 0.0f}, {40.0f - halfWidth, -16.0f}}}) {
        stick = c.stick;
        run.Step(600);
        EXPECT_FLOAT_EQ(controller->go->transform().position().x, c.end.x);
        EXPECT_FLOAT_EQ(controller->go->transform().position().y, c.end.y);
    }
    // Back to normal: the camera follows the character again and the stick pans nothing.
    controller->ButtonZoomSetCameraSize(false);
    EXPECT_EQ(follow->targets.front().get(), fire);
    EXPECT_EQ(follow->updateMode, FollowCamera::UpdateMode::FixedUpdate);
    EXPECT_FLOAT_EQ(follow->horizontalSmoothness, 0.2f);
    EXPECT_FLOAT_EQ(follow->verticalSmoothness, 0.2f);
    EXPECT_GT(follow->cameraWindow.x, 0.0f);
    const glm::vec2 parked = controller->go->transform().position();
    run.Step(60);
    EXPECT_EQ(controller->go->transform().position(), parked);
}

// The keys (the "Horizontal" and "Vertical" axes) pan as the stick does: a full tilt takes the
// view from one edge of the level to the other within two seconds.
TEST_F(CameraControllerTest, HeldKeysCrossTheLevelWithinTwoSeconds) {
    controller->ButtonZoomSetCameraSize(true);
    run.Step(600);  // at the overview's size 4
    const float halfWidth = 4.0f * camera->aspect();
    Hold("Horizontal", -1.0f, 120);
    EXPECT_FLOAT_EQ(Point().x, halfWidth);
    Hold("Horizontal", 1.0f, 60);
    EXPECT_GT(Point().x, 20.0f) << "past the middle after one second";
    EXPECT_LT(Point().x, 40.0f - halfWidth - 1.0f);
    Hold("Horizontal", 1.0f, 60);
    EXPECT_FLOAT_EQ(Point().x, 40.0f - halfWidth) << "across after two";
    Hold("Vertical", -1.0f, 120);
    EXPECT_FLOAT_EQ(Point().y, -16.0f);
    Hold("Vertical", 1.0f, 120);
    EXPECT_FLOAT_EQ(Point().y, -4.0f);
    // The view followed: its edges on the level's.
    run.Step(60);
    EXPECT_NEAR(camera->viewBounds().max.x, 40.0f, 0.01f);
    EXPECT_NEAR(camera->viewBounds().max.y, 0.0f, 0.01f);

    // Stick and keys at once: each axis goes by the one tilted further.
    stick = {0.2f, -1.0f};
    Hold("Horizontal", -1.0f, 120);
    EXPECT_FLOAT_EQ(Point().x, halfWidth);
    EXPECT_FLOAT_EQ(Point().y, -16.0f);
}

// A drag moves the free point by its distance, inside the same range.
TEST_F(CameraControllerTest, PanByMovesThePointInsideItsRange) {
    controller->ButtonZoomSetCameraSize(true);
    run.Step(600);
    const glm::vec2 start = Point();
    controller->PanBy({3.0f, -1.5f});
    EXPECT_FLOAT_EQ(Point().x, start.x + 3.0f);
    EXPECT_FLOAT_EQ(Point().y, start.y - 1.5f);
    controller->PanBy({100.0f, 100.0f});
    EXPECT_FLOAT_EQ(Point().x, 40.0f - 4.0f * camera->aspect());
    EXPECT_FLOAT_EQ(Point().y, -4.0f);
}

TEST_F(CameraControllerTest, LeavingOverviewMidChangeReplacesTheChange) {
    controller->ButtonZoomSetCameraSize(true);
    EXPECT_FLOAT_EQ(controller->targetSize(), 4.0f);
    run.Step(120);  // 2 s of the 10 s change
    const float midway = camera->size;
    EXPECT_LT(midway, 5.5f);
    EXPECT_GT(midway, 4.0f);

    controller->ButtonZoomSetCameraSize(false);
    EXPECT_FLOAT_EQ(controller->targetSize(), 6.0f);
    run.Step(1);
    EXPECT_GT(camera->size, midway) << "now heading back to the normal size";
    run.Step(660);
    EXPECT_NEAR(camera->size, 6.0f, 1e-3f);
    EXPECT_FALSE(controller->sizeChanging());

    // With stopCam set no change runs; entering overview clears it.
    controller->stopCam = true;
    controller->isIncrease = false;
    controller->OnButtonCameraSizeClick();
    run.Step(30);
    EXPECT_FALSE(controller->sizeChanging());
    controller->ButtonZoomSetCameraSize(true);
    EXPECT_FALSE(controller->stopCam);
    run.Step(30);
    EXPECT_LT(camera->size, 6.0f);
}

class GroupCameraTest : public ::testing::Test {
protected:
    GroupCameraTest() {
        rig = &world.CreateObject("Rig");
        rig->transform().SetPosition({7.0f, 3.0f});
        camera = &world.CreateObject("Camera", &rig->transform()).AddComponent<engine::Camera>();
        camera->size = 9.0f;
        group = &rig->AddComponent<game::cameraControll>();
        for (glm::vec2 p : {glm::vec2{4.0f, 2.0f}, glm::vec2{10.0f, 10.0f}}) {
            GameObject& t = world.CreateObject("Target");
            t.transform().SetPosition(p);
            group->m_Targets.emplace_back(&t);
        }
    }
    engine::World world;
    engine::HeadlessRunner run{world};
    GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    game::cameraControll* group = nullptr;
};

TEST_F(GroupCameraTest, TheRigKeepsItsXAndFramesTheActiveTargets) {
    run.Step(1);
    group->SetStartPositionAndSize();
    EXPECT_FLOAT_EQ(rig->transform().position().x, 7.0f);
    EXPECT_FLOAT_EQ(rig->transform().position().y, 6.0f);
    // Vertical gaps of 4 plus the edge buffer of 4; the horizontal gap of 3 over the aspect is
    // smaller.
    EXPECT_FLOAT_EQ(camera->size, 8.0f);

    // A target far to the side needs its horizontal gap over the aspect.
    group->m_Targets[1]->transform().SetPosition({7.0f + 8.0f * camera->aspect(), 2.0f});
    group->SetStartPositionAndSize();
    EXPECT_NEAR(camera->size, 8.0f + 4.0f, 1e-3f);
}

TEST_F(GroupCameraTest, WithNoActiveTargetItMovesToZeroHeightAtTheMinimumSize) {
    for (auto& t : group->m_Targets)
        t->SetActive(false);
    run.Step(300);
    EXPECT_FLOAT_EQ(rig->transform().position().x, 7.0f);
    EXPECT_NEAR(rig->transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->size, 6.5f, 1e-3f);
}

}  // namespace
