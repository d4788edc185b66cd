// Virtual axes and buttons fed by several sources at once.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"

using engine::Input;
using engine::InputFrame;
using engine::InputSource;
using engine::ScriptedInput;
using engine::World;

namespace {

// A source that holds whatever the test sets, like a held key or a pressed on-screen pad.
struct HeldControls : InputSource {
    // Set directly by the tests between frames and picked up by the next Poll.
    float horizontal = 0.0f;
    bool jump = false;
    // Reports only what is held; a control at rest adds nothing to the frame.
    void Poll(InputFrame& f) override {
        if (horizontal != 0.0f) f.Axis("Horizontal", horizontal);
        if (jump) f.Press("Jump");
    }
    // Clears the stored state itself, so later polls have nothing left to report.
    void ReleaseAll() override {
        horizontal = 0.0f;
        jump = false;
    }
};

TEST(InputSystemTest, SourcesCombineAndButtonsReportEdges) {
    World world;
    engine::HeadlessRunner run(world);
    HeldControls pad;
    ScriptedInput script;
    // Both ranges include their last frame: the axis covers frames 1 to 3, the button 2 to 3.
    script.Axis("Horizontal", -0.4f, 1, 3).Press("Jump", 2, 3);
    world.input().AddSource(&pad);
    world.input().AddSource(&script);

    pad.horizontal = 0.9f;
    run.Step(1);  // frame 1
    // The script's -0.4 is present in the same frame; 0.9 wins by absolute value, and the two are
    // not added up.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.9f) << "the largest magnitude wins";
    EXPECT_FALSE(Input::GetButton("Jump"));
    pad.horizontal = 0.0f;
    run.Step(1);  // frame 2
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    run.Step(1);  // frame 3
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // Both script ranges have ended, so this frame carries the up edge and the axis is back at
    // rest.
    run.Step(1);  // frame 4
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    world.input().RemoveSource(&pad);
}

TEST(InputSystemTest, ReleaseAllLetsGoOfEverySource) {
    World world;
    engine::HeadlessRunner run(world);
    HeldControls pad;
    ScriptedInput script;
    // Lasts to frame 100, far beyond the three frames run here, so only the release can end it.
    script.Press("Jump", 1, 100).Axis("Horizontal", 1.0f, 1, 100);
    world.input().AddSource(&pad);
    world.input().AddSource(&script);
    pad.jump = true;
    run.Step(2);
    ASSERT_TRUE(Input::GetButton("Jump"));
    // Called between frames, so the first checks below read the state before any new poll.
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetButton("Jump")) << "released at once, not only next frame";
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    run.Step(1);
    EXPECT_FALSE(Input::GetButton("Jump")) << "a held control stays released";
    // Shows that the release reached the source itself and did not just blank the combined values.
    EXPECT_FALSE(pad.jump);
    world.input().RemoveSource(&pad);
}

}  // namespace
