// Hinges: a body hangs from a world pin or from another body and swings about the hinge; the
// joint goes with the component and survives the bodies leaving and coming back.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsTestSupport.h"
#include "engine/physics/HingeJoint2D.h"

namespace {

using namespace physics_test;

TEST(HingeJointTest, ABodyHangsFromAWorldPinAndSwingsBelowIt) {
    World world;
    // The box's left end is pinned at (0, 5); it starts level, swings down and hangs below.
    GameObject& box = Box(world, "box", {1.0f, 5.0f}, {2.0f, 0.2f});
    auto& hinge = box.AddComponent<HingeJoint2D>();
    hinge.anchor = {-1.0f, 0.0f};
    hinge.connectedAnchor = {0.0f, 5.0f};
    Steps(world, 1);
    ASSERT_TRUE(hinge.jointed());
    float lowest = 5.0f;
    for (int i = 0; i < 240; i++) {
        Steps(world, 1);
        const glm::vec2 end = box.transform().TransformPoint({-1.0f, 0.0f});
        ASSERT_LT(glm::length(end - glm::vec2{0.0f, 5.0f}), 0.05f) << "step " << i;
        lowest = std::min(lowest, box.transform().position().y);
    }
    EXPECT_LT(lowest, 4.1f) << "it swung down";

    hinge.SetEnabled(false);
    EXPECT_FALSE(hinge.jointed());
    Steps(world, 60);
    EXPECT_LT(box.transform().position().y, 2.0f) << "unpinned, it falls";
}

TEST(HingeJointTest, AChainOfBodiesHoldsTogetherAndRejoinsWhenABodyComesBack) {
    World world;
    GameObject& a = Box(world, "a", {0.5f, 5.0f}, {1.0f, 0.2f});
    GameObject& b = Box(world, "b", {1.5f, 5.0f}, {1.0f, 0.2f});
    auto& pin = a.AddComponent<HingeJoint2D>();
    pin.anchor = {-0.5f, 0.0f};
    pin.connectedAnchor = {0.0f, 5.0f};
    auto& link = b.AddComponent<HingeJoint2D>();
    link.anchor = {-0.5f, 0.0f};
    link.connectedBody = a.GetComponent<Rigidbody2D>();
    link.connectedAnchor = {0.5f, 0.0f};
    auto gap = [&] {
        return glm::length(b.transform().TransformPoint({-0.5f, 0.0f}) -
                           a.transform().TransformPoint({0.5f, 0.0f}));
    };
    float lowest = 5.0f;
    for (int i = 0; i < 120; i++) {
        Steps(world, 1);
        ASSERT_LT(gap(), 0.05f) << "step " << i;
        lowest = std::min(lowest, b.transform().position().y);
    }
    EXPECT_LT(lowest, 4.0f) << "the chain swings down";

    // The first body leaves the physics world: both joints on it go, nothing dangles.
    a.GetComponent<Rigidbody2D>()->SetEnabled(false);
    EXPECT_FALSE(pin.jointed());
    EXPECT_FALSE(link.jointed());
    Steps(world, 5);
    a.GetComponent<Rigidbody2D>()->SetEnabled(true);
    Steps(world, 2);
    EXPECT_TRUE(pin.jointed());
    EXPECT_TRUE(link.jointed());

    world.Destroy(a);
    Steps(world, 2);
    EXPECT_FALSE(link.jointed()) << "its other body is gone";
    Steps(world, 30);
}

}  // namespace
