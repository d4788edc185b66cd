// Cameras: world <-> screen mapping, the main camera, the follow camera's boundaries, window,
// smoothing and shake.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

using engine::Camera;
using engine::FollowCamera;
using engine::World;

namespace {

// Checks the mapping between world and screen, the choice of the main camera, and how a follow
// camera moves. The first two tests set up their own World; the follow tests share a fixture that
// puts Camera and FollowCamera on one object, moves a target, runs frames and reads the camera's
// position back. Following changes the object's transform, while shaking only changes the camera's
// separate offset, so the two can be checked apart. The shake scale is static and outlives a test,
// so the fixture puts it back to 1.
TEST(Camera, MapsWorldToScreenAndBackAtTwoSizes) {
    World world;
    auto& go = world.CreateObject("cam");
    go.transform().SetPosition({2.0f, 1.0f});
    auto& cam = go.AddComponent<Camera>();
    cam.SetPixelSize({1280, 720});
    struct Case {
        float size;
        glm::vec2 world;
        glm::vec2 screen;
    };
    const Case cases[] = {
        // size 6: 60 px per unit; the camera position is the middle of the screen.
        {6.0f, {2.0f, 1.0f}, {640, 360}},
        {6.0f, {3.0f, 1.0f}, {700, 360}},
        {6.0f, {2.0f, 7.0f}, {640, 0}},       // top edge: size units up
        {6.0f, {-8.6667f, -5.0f}, {0, 720}},  // bottom-left corner: half width = 6 * 16/9
        // size 3: 120 px per unit.
        {3.0f, {3.0f, 2.0f}, {760, 240}},
        {3.0f, {2.0f, -2.0f}, {640, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // No frame runs between the change and the conversions, so the mapping has to use the
        // current size and not one remembered from an earlier frame.
        cam.size = c.size;
        // Screen y grows downwards. At size 3 the point (3, 2) is one unit right of and one above
        // the camera at (2, 1), so it lands at 640 + 120 = 760 and 360 - 120 = 240.
        glm::vec2 s = cam.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
        // The same row is read backwards, so both directions must agree on scale, centre and the
        // flipped y axis.
        glm::vec2 w = cam.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    }
    cam.size = 6.0f;
    engine::Bounds v = cam.viewBounds();
    // Half the view is 6 units high and 6 * 16 / 9, about 10.67, wide. Around the camera at (2, 1)
    // that puts the left edge near -8.67 and the top at 7.
    EXPECT_NEAR(v.min.x, 2.0f - 6.0f * 16 / 9, 1e-4f);
    EXPECT_NEAR(v.max.y, 7.0f, 1e-4f);
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<Camera>();
    auto& bObj = world.CreateObject("b");
    bObj.SetTag("MainCamera");
    auto& b = bObj.AddComponent<Camera>();
    // The tagged camera wins although the other one was created first.
    EXPECT_EQ(Camera::main(), &b);
    bObj.SetActive(false);
    // With the tagged object inactive the untagged camera takes its place; once that is disabled
    // too, main() returns null, so callers have to expect a null pointer.
    EXPECT_EQ(Camera::main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A world with a camera that follows one target. The members carry over between calls inside a
// test, so later steps start from where the camera stood before.
class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        auto& camObj = world.CreateObject("cam");
        cam = &camObj.AddComponent<Camera>();
        cam->size = 5.0f;  // view 10 tall, 17.78 wide at 16:9
        follow = &camObj.AddComponent<FollowCamera>();
        // Without smoothing the camera reaches its goal within a frame, so the tests can compare
        // exact positions. Tests that need smoothing turn it on themselves.
        follow->horizontalSmoothness = 0;
        follow->verticalSmoothness = 0;
        target = &world.CreateObject("target");
        follow->AddTarget(*target);
        // One frame before the test body, so the components have already run once when a test
        // starts to change them.
        world.Frame(1.0 / 60.0);
    }
    // The scale is static, so a shake test that ended at scale 0 would otherwise switch shaking
    // off for the tests after it.
    ~FollowCameraTest() override { FollowCamera::SetShakeScale(1.0f); }
    glm::vec2 CamAfter(glm::vec2 targetAt, int frames = 1) {
        target->transform().SetPosition(targetAt);
        // At least one frame has to run, or the camera would not have reacted to the new target
        // position yet.
        for (int i = 0; i < frames; ++i)
            world.Frame(1.0 / 60.0);
        return cam->transform().position();
    }
    World world;
    // These pointers do not own anything: the objects belong to the world and are gone when it is.
    Camera* cam = nullptr;
    FollowCamera* follow = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(FollowCameraTest, KeepsTheViewInsideBoundaries) {
    follow->SetBoundaries(-20.0f, 20.0f, -10.0f, 10.0f);
    // Half the view width, about 8.89. The camera's centre must stay that far from the left and
    // right boundaries and 5 from the others, so a target at x = 19 stops it at 20 - 8.89 = 11.11,
    // and one at (-30, -30) at (-11.11, -5).
    const float hw = 5.0f * 16 / 9;
    struct Case {
        glm::vec2 target, camera;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{19, 0}, {20 - hw, 0}},
        {{-30, -30}, {-20 + hw, -5}},
        {{3, 9}, {3, 5}},
    };
    for (const Case& c : cases) {
        glm::vec2 p = CamAfter(c.target);
        EXPECT_NEAR(p.x, c.camera.x, 1e-4f);
        EXPECT_NEAR(p.y, c.camera.y, 1e-4f);
    }
    // Bounds narrower than the view: centred on them.
    follow->SetBoundaries(0.0f, 4.0f, 0.0f, 40.0f);
    glm::vec2 p = CamAfter({30, 30});
    // The boundaries are 4 wide and the view 17.78, so no position fits and x goes to the middle,
    // 2. The axes are handled apart: in y the centre may move from 5 to 35, so 30 is reached
    // unchanged.
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 30.0f, 1e-4f);
}

TEST_F(FollowCameraTest, CameraWindowLetsTheTargetMoveWithoutTheCamera) {
    // The window is 4 x 2 around the camera's centre, so the target may stray 2 units sideways and
    // 1 up or down before the camera moves.
    follow->cameraWindow = {4.0f, 2.0f};
    EXPECT_EQ(CamAfter({1.5f, 0.8f}), glm::vec2(0, 0));  // inside the window
    EXPECT_EQ(CamAfter({-1.9f, -0.9f}), glm::vec2(0, 0));
    glm::vec2 p = CamAfter({5.0f, 0.0f});  // leaves on the right
    // The camera moves only as far as needed to put the target back on the window's edge: 5 - 2 =
    // 3.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    p = CamAfter({4.0f, 0.0f});  // back inside: stays
    // The window now spans x from 1 to 5, so a target at 4 does not pull the camera back.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    p = CamAfter({4.0f, -3.0f});  // leaves at the bottom
    // The lower edge of the window is 1 below the centre, so -3 + 1 = -2.
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
}

TEST_F(FollowCameraTest, SmoothingApproachesWithoutOvershoot) {
    follow->horizontalSmoothness = 0.2f;
    follow->verticalSmoothness = 0.0f;
    glm::vec2 p = CamAfter({10.0f, 4.0f});
    EXPECT_GT(p.x, 0.0f);
    // One frame is 1/60 s against a smoothness of 0.2, so the camera has started but covered less
    // than a tenth of the way.
    EXPECT_LT(p.x, 1.0f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);  // vertical snaps
    p = CamAfter({10.0f, 4.0f}, 120);
    EXPECT_GT(p.x, 9.9f);
    // After two more seconds it is within 0.1 of the target, but it must never have passed it.
    EXPECT_LE(p.x, 10.0f);
}

TEST_F(FollowCameraTest, FollowsTheCentreOfTheTargetsBounds) {
    auto& r = target->AddComponent<engine::ShapeRenderer>();
    engine::Shape s;
    s.size = {1.0f, 1.5f};
    // The shape reaches from 0 to 1.5 above the object's position and 0.5 to each side.
    s.pivot = {0.5f, 0.0f};  // standing on its origin
    r.SetShape(s);
    auto& other = world.CreateObject("other");
    follow->AddTarget(other);
    other.transform().SetPosition({4.0f, 0.0f});
    glm::vec2 p = CamAfter({0.0f, 0.0f});
    // The second target has no renderer and counts as the point (4, 0). The common bounds run from
    // -0.5 to 4, so their centre is 1.75; averaging the two positions would give 2.
    EXPECT_NEAR(p.x, (-0.5f + 4.0f) / 2, 1e-4f);
    EXPECT_NEAR(p.y, 0.75f, 1e-4f);
    // A destroyed target no longer counts.
    world.Destroy(other);
    p = CamAfter({0.0f, 0.0f}, 2);
    // Only the shape around x = 0 is left, so the centre returns to 0.
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}

TEST_F(FollowCameraTest, FixedUpdateModeMovesOnlyInPhysicsSteps) {
    follow->updateMode = FollowCamera::UpdateMode::FixedUpdate;
    world.time().timeScale = 0.0f;  // no fixed steps at all
    EXPECT_EQ(CamAfter({3.0f, 0.0f}, 5), glm::vec2(0, 0));
    world.time().timeScale = 1.0f;
    // Three frames add 0.05 s of game time, enough for a fixed step to run and move the camera.
    EXPECT_NEAR(CamAfter({3.0f, 0.0f}, 3).x, 3.0f, 1e-4f);
}

TEST_F(FollowCameraTest, ShakeMovesTheViewByPresetAndScaleZeroTurnsItOff) {
    // An unknown preset is reported by the return value, so callers can tell a misspelt name from
    // a shake that has started.
    EXPECT_FALSE(follow->Shake("NoSuchPreset"));
    struct Case {
        const char* preset;
        float scale;
        bool moves;
    };
    const Case cases[] = {
        {"Explosion", 1.0f, true},  {"SmallExplosion", 1.0f, true},  {"Hit", 1.0f, true},
        {"Explosion", 0.0f, false}, {"SmallExplosion", 0.0f, false}, {"Hit", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " at " + std::to_string(c.scale));
        FollowCamera::SetShakeScale(c.scale);
        // Shake succeeds even at scale 0: the preset exists, only its effect is scaled away.
        ASSERT_TRUE(follow->Shake(c.preset));
        float maxOffset = 0;
        for (int i = 0; i < 10; ++i) {
            world.Frame(1.0 / 60.0);
            // Adds both axes, so a shake that moves along just one of them still counts.
            maxOffset =
                std::max(maxOffset, std::abs(cam->shakeOffset.x) + std::abs(cam->shakeOffset.y));
            EXPECT_EQ(cam->transform().position(), glm::vec2(0, 0));  // following undisturbed
        }
        if (c.moves)
            EXPECT_GT(maxOffset, 0.01f);
        else
            EXPECT_EQ(maxOffset, 0.0f);
        // Ends the shake before the next row, so a leftover offset cannot spoil a row that expects
        // exactly 0.
        follow->StopShake();
    }
    // A half scale halves the amplitude.
    auto peak = [&](float scale) {
        // Each call sets its own scale and stops its shake, so it does not matter which of the two
        // calls in the comparison below is evaluated first. The comparison also needs the shake to
        // follow the same course on every run.
        FollowCamera::SetShakeScale(scale);
        follow->Shake("Explosion");
        float m = 0;
        for (int i = 0; i < 20; ++i) {
            world.Frame(1.0 / 60.0);
            m = std::max(m, std::abs(cam->shakeOffset.x));
        }
        follow->StopShake();
        return m;
    };
    EXPECT_NEAR(peak(0.5f), peak(1.0f) * 0.5f, 1e-4f);
    // The shake ends by itself.
    FollowCamera::SetShakeScale(1.0f);
    follow->Shake("Hit");
    // Half a second of frames, after which the shake must be over and the offset back at exactly
    // zero, not merely small.
    for (int i = 0; i < 30; ++i)
        world.Frame(1.0 / 60.0);
    EXPECT_FALSE(follow->shaking());
    EXPECT_EQ(cam->shakeOffset, glm::vec2(0, 0));
    FollowCamera::SetShakeScale(7.0f);
    // Values above 1 are clamped, so a setting can weaken a shake but not strengthen it.
    EXPECT_EQ(FollowCamera::shakeScale(), 1.0f);
}

}  // namespace
