// Hierarchy maths: world pose through parents, re-parenting keeps the world pose.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

using engine::World;

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    World world;
    auto& parent = world.CreateObject("p").transform();
    auto& child = world.CreateObject("c", &parent).transform();
    parent.SetPosition({10, 0});
    parent.SetRotation(90);
    parent.SetLocalScale({2, 2});
    child.SetLocalPosition({1, 0});
    // The child's local (1,0) is doubled to (2,0) by the parent's scale, turned 90 degrees to
    // (0,2), then moved by (10,0), giving (10,2).
    ExpectNear(child.position(), {10, 2});
    EXPECT_NEAR(child.rotation(), 90, 1e-4);
    ExpectNear(child.lossyScale(), {2, 2});
    // The child has no rotation of its own, so its up vector (0,1) is turned by the parent's 90
    // degrees alone.
    ExpectNear(child.up(), {-1, 0});

    child.SetPosition({0, 0});
    ExpectNear(child.position(), {0, 0});
    ExpectNear(child.localPosition(),
               {0, 5});  // (0,0) seen from a parent at (10,0), turned 90, scaled 2
}

TEST(TransformTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    World world;
    auto& a = world.CreateObject("a").transform();
    auto& b = world.CreateObject("b").transform();
    a.SetPosition({3, 4});
    b.SetPosition({-2, 1});
    b.SetRotation(30);
    ASSERT_TRUE(a.SetParent(&b));
    ExpectNear(a.position(), {3, 4});
    EXPECT_NEAR(a.rotation(), 0, 1e-4);
    // b is turned 30 degrees, yet a moves by exactly (1,0), so Translate works along world axes;
    // along b's own axes a would end near (3.87, 4.5).
    b.Translate({1, 0});
    ExpectNear(a.position(), {4, 4});  // carried along
    EXPECT_FALSE(b.SetParent(&a)) << "a parent cannot become its own descendant";
    ASSERT_TRUE(a.SetParent(nullptr));
    ExpectNear(a.position(), {4, 4});
    EXPECT_EQ(b.childCount(), 0);
}

TEST(TransformTest, MirroredParentMirrorsChildRotation) {
    World world;
    auto& p = world.CreateObject("p").transform();
    auto& c = world.CreateObject("c", &p).transform();
    p.SetLocalScale({-1, 1});
    c.SetLocalRotation(30);
    // One negative scale axis reverses the sense of turning, so local 30 reads as -30 in the
    // world; SetRotation has to undo the same flip, turning world -10 into local 10.
    EXPECT_NEAR(c.rotation(), -30, 1e-4);
    c.SetRotation(-10);
    EXPECT_NEAR(c.localRotation(), 10, 1e-4);
}

TEST(TransformTest, WorldVersionChangesWhenAnAncestorMoves) {
    World world;
    auto& p = world.CreateObject("p").transform();
    auto& c = world.CreateObject("c", &p).transform();
    unsigned before = c.worldVersion();
    p.Translate({1, 0});
    EXPECT_NE(c.worldVersion(), before);
}

}  // namespace
