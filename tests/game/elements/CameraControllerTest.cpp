// The level camera's overview mode and the group camera.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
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
        run.Step(1);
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
};

TEST_F(CameraControllerTest, OverviewFollowsTheFreePointAndPanningStopsFourUnitsInside) {
    ASSERT_TRUE(controller->go);
    EXPECT_EQ(controller->go->name(), "CAM FOLLOW OBJECT");
    EXPECT_EQ(controller->go->transform().position(), ice->transform().position());
    EXPECT_FLOAT_EQ(controller->primitiveCameraSize, 6.0f);

    controller->ButtonZoomSetCameraSize(true);
    EXPECT_EQ(follow->targets.front().get(), controller->go.get());
    EXPECT_EQ(follow->updateMode, FollowCamera::UpdateMode::LateUpdate);
    EXPECT_EQ(controller->go->transform().position(), fire->transform().position())
        << "the free point starts on the active character";

    struct Case {
        glm::vec2 stick;
        glm::vec2 end;
    };
    for (Case c : {Case{{1.0f, 1.0f}, {36.0f, -4.0f}}, Case{{-1.0f, -1.0f}, {4.0f, -16.0f}},
                   Case{{1.0f, 0.0f}, {36.0f, -16.0f}}}) {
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
