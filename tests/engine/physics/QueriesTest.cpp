// Ray casts and overlap queries: closest hit, layer masks, triggers, rays that start inside, and
// exact shape tests (no hit from Box2D's enlarged tree boxes or its polygon skin).
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

using namespace physics_test;

// GoogleTest builds a new fixture for each test, so each starts with an empty world. The Physics2D
// calls take no world argument; the scene they search is the one set up here.
class QueriesTest : public ::testing::Test {
protected:
    // The wall is a unit square centred on (x, 0), so its left face is at x - 0.5: a ray from the
    // origin meets the wall at x = 2 after 1.5.
    GameObject& Wall(const std::string& name, float x, int layer) {
        GameObject& o = StaticBox(world, name, {x, 0}, {1, 1});
        o.SetLayer(layer);
        return o;
    }
    World world;
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    float distance;
    const char* expected;  // "" for no hit
    float expectedDistance;
};

TEST_F(QueriesTest, RaycastReturnsTheClosestHitThatTheMaskLetsThrough) {
    // Made far to near, so that the closest is not simply the first in Box2D's tree.
    Wall("far", 6, 9);
    Wall("middle", 4, 8);
    Wall("near", 2, 0);
    // Expected distances are wall centre minus 0.5. The last two cases put the limit on either
    // side of the near wall's face at 1.5: 1.4 ends before it, 1.6 gets there.
    const RayCase cases[] = {
        {"everything", Physics2D::kAllLayers, Physics2D::kInfinity, "near", 1.5f},
        {"without layer 0", ~LayerMask::GetMask({0}), Physics2D::kInfinity, "middle", 3.5f},
        {"layer 9 only", LayerMask::GetMask({9}), 100.0f, "far", 5.5f},
        {"nothing", LayerMask::kNothing, Physics2D::kInfinity, "", 0},
        {"too short", Physics2D::kAllLayers, 1.4f, "", 0},
        {"just long enough", Physics2D::kAllLayers, 1.6f, "near", 1.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is a length in world units and not a multiple of the direction. If the
        // direction's length of 3 were multiplied in, the "too short" ray would reach 1.4 * 3 =
        // 4.2 and hit the near wall.
        RaycastHit2D hit =
            Physics2D::Raycast({0, 0}, {3, 0}, c.distance, c.mask);  // direction need not be unit
        if (!*c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);
        // fraction is the share of the ray's full length, for example 1.5 / 1.6 = 0.9375. For an
        // endless ray there is no such share to compare with, so the check is left out.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.fraction, c.expectedDistance / c.distance, 1e-4f);
        }
    }
    std::vector<RaycastHit2D> all =
        Physics2D::RaycastAll({0, 0}, {1, 0}, 100.0f, Physics2D::kAllLayers);
    // RaycastAll sorts by distance: the walls were made in the opposite order.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "middle");
    EXPECT_EQ(all[2].collider->gameObject().name(), "far");
}

TEST_F(QueriesTest, TriggersAreHitUnlessQueriesIgnoreThem) {
    Wall("solid", 4, 0);
    // The trigger stands in front of the solid wall, so the name that comes back tells whether the
    // ray stopped at it or passed through.
    Wall("zone", 2, 0).GetComponent<Collider2D>()->SetTrigger(true);
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().name(), "zone");
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0})->gameObject().name(), "zone");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().name(), "solid");
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(QueriesTest, ARayStartingInsideAColliderReportsItAtDistanceZero) {
    // An L-shaped outline: split into pieces, so a ray from inside crosses a seam between them.
    GameObject& ell = world.CreateObject("ell");
    ell.AddComponent<PolygonCollider2D>(
        std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    Wall("beyond", 3, 0);
    // Makes sure the outline really was split; with a single shape there would be no seam and the
    // test would prove nothing.
    ASSERT_GT(ell.GetComponent<Collider2D>()->shapeCount(), 1);

    RaycastHit2D hit = Physics2D::Raycast({-0.5f, -0.5f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "ell");
    // A start inside is reported from the ray's own data: distance and fraction are exactly 0, the
    // point is the origin and the normal is the reversed direction.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_EQ(hit.point, glm::vec2(-0.5f, -0.5f));
    EXPECT_EQ(hit.normal, glm::vec2(-1, 0));

    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({-0.5f, -0.5f}, {1, 0});
    ASSERT_EQ(all.size(), 2u) << "one hit per collider, the seam inside the L is not one";
    EXPECT_EQ(all[0].collider->gameObject().name(), "ell");
    EXPECT_EQ(all[1].collider->gameObject().name(), "beyond");

    Physics2D::SetQueriesStartInColliders(false);
    hit = Physics2D::Raycast({-0.5f, -0.5f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "beyond");
    // With starts inside switched off the whole L is passed over, its seam and its far edge
    // included. The wall's left face is at 3 - 0.5 = 2.5, which is 3.0 from the start at -0.5.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

// Where a ray starts against a shape's surface: inside or on it is a hit at distance 0, just off
// it (a beam leaving a mirror) the shape is passed over, for boxes (turned or not) and circles.
TEST_F(QueriesTest, ARayJustOffASurfaceFindsTheNextColliderAndOneOnItStartsInside) {
    GameObject& tilted = world.CreateObject("tilted");
    tilted.transform().SetRotation(-45.0f);
    tilted.AddComponent<BoxCollider2D>(glm::vec2{0.2f, 2});
    GameObject& ball = world.CreateObject("ball");
    ball.transform().SetPosition({0, -4});
    ball.AddComponent<CircleCollider2D>(0.5f);
    StaticBox(world, "ceiling", {0, 5}, {6, 1});
    const glm::vec2 up{0, 1};
    // The tilted plate's upper-left face: through (-0.0707, 0.0707), facing (-0.707, 0.707).
    const glm::vec2 face{-0.1f * 0.7071068f, 0.1f * 0.7071068f};
    // out is the unit normal of that face, and face is 0.1 * out, half the plate's thickness of
    // 0.2 away from its centre.
    const glm::vec2 out{-0.7071068f, 0.7071068f};
    struct Case {
        const char* what;
        glm::vec2 origin;
        const char* expected;
        // 0 asks for a hit at the start itself; -1 stands for a hit at some distance above 0,
        // whose exact value is not checked.
        float distance;
    };
    // The offset of 0.0001 is far smaller than the skin Box2D adds around polygons, so a test that
    // counted the skin would report the plate instead of the ceiling. From just above the ball the
    // next thing overhead is the plate.
    for (const Case& k : {Case{"just off the plate", face + out * 1e-4f, "ceiling", -1.0f},
                          Case{"on the plate's face", face, "tilted", 0.0f},
                          Case{"inside the plate", {0, 0}, "tilted", 0.0f},
                          Case{"inside the ball", {0.2f, -4.2f}, "ball", 0.0f},
                          Case{"on the ball's top", {0, -3.5f}, "ball", 0.0f},
                          Case{"just above the ball", {0, -3.4999f}, "tilted", -1.0f}}) {
        SCOPED_TRACE(k.what);
        RaycastHit2D hit = Physics2D::Raycast(k.origin, up);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), k.expected);
        if (k.distance == 0.0f) {
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_EQ(hit.point, k.origin);
            EXPECT_EQ(hit.normal, -up);
        } else {
            EXPECT_GT(hit.distance, 0.0f);
        }
    }
}

struct OverlapCase {
    const char* name;
    // The mask is left as a parameter so that each query can run twice: with all layers, and again
    // without the layer of the collider it found.
    Collider2D* (*query)(std::uint32_t mask);
    const char* expected;  // "" for none
};

TEST_F(QueriesTest, OverlapQueriesTestTheShapesExactly) {
    StaticBox(world, "box", {0, 0}, {1, 1}).SetLayer(3);  // x and y in [-0.5, 0.5]
    GameObject& ball = world.CreateObject("ball");
    ball.transform().SetPosition({3, 0});
    ball.AddComponent<CircleCollider2D>(0.5f);
    // Every "none" below is inside the enlarged box Box2D keeps for the shape.
    const OverlapCase cases[] = {
        {"point inside box",
         [](std::uint32_t m) {
             return Physics2D::OverlapPoint({0.49f, 0.2f}, m);
         },
         "box"},
        {"point on box edge",
         [](std::uint32_t m) {
             return Physics2D::OverlapPoint({0.5f, 0.0f}, m);
         },
         "box"},
        {"point just outside box",
         [](std::uint32_t m) {
             // 0.005 outside the edge is still within Box2D's polygon skin, so this fails if the
             // skin counts as part of the box.
             return Physics2D::OverlapPoint({0.505f, 0.0f}, m);
         },
         ""},
        {"point by ball, outside",
         [](std::uint32_t m) {
             // The offset from the ball's centre is (0.36, 0.36), a distance of 0.509 and so just
             // outside the radius of 0.5, though inside the square around the ball. The next case,
             // with 0.34, is 0.481 away and inside.
             return Physics2D::OverlapPoint({3.36f, 0.36f}, m);
         },
         ""},
        {"point in ball",
         [](std::uint32_t m) {
             return Physics2D::OverlapPoint({3.34f, 0.34f}, m);
         },
         "ball"},
        {"area clear of box",
         [](std::uint32_t m) {
             return Physics2D::OverlapArea({0.52f, -1}, {1.0f, 1}, m);
         },
         ""},
        {"area over box edge",
         [](std::uint32_t m) {
             // The corners are given right to left and top to bottom, so the query must put them
             // in order itself. The area then reaches 0.02 into the box.
             return Physics2D::OverlapArea({1.0f, 1}, {0.48f, -1}, m);
         },
         "box"},
        {"circle short of box",
         [](std::uint32_t m) {
             return Physics2D::OverlapCircle({1.0f, 0}, 0.49f, m);
         },
         ""},
        {"circle reaching box",
         [](std::uint32_t m) {
             return Physics2D::OverlapCircle({1.0f, 0}, 0.51f, m);
         },
         "box"},
        {"square at corner",
         [](std::uint32_t m) {
             // The square covers 0.45 to 0.95 on both axes and so overlaps the box's corner at
             // (0.5, 0.5).
             return Physics2D::OverlapBox({0.7f, 0.7f}, {0.5f, 0.5f}, 0, m);
         },
         "box"},
        {"diamond off corner",
         [](std::uint32_t m) {
             // Turned by 45 degrees, the square shows the corner a flat side 0.25 from its centre,
             // while the corner is 0.283 away. The bounding boxes still overlap, so only an exact
             // shape test finds nothing.
             return Physics2D::OverlapBox({0.7f, 0.7f}, {0.5f, 0.5f}, 45, m);
         },
         ""},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collider2D* found = c.query(Physics2D::kAllLayers);
        if (!*c.expected) {
            // The name is read only when the check fails, and then found is not null.
            EXPECT_EQ(found, nullptr) << found->gameObject().name();
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject().name(), c.expected);
        EXPECT_EQ(c.query(~LayerMask::GetMask({found->gameObject().layer()})), nullptr)
            << "masked out";
    }
}

TEST_F(QueriesTest, AllVariantsReportEachColliderOnce) {
    GameObject& ell = world.CreateObject("ell");
    ell.AddComponent<PolygonCollider2D>(
        std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    StaticBox(world, "box", {0, 0}, {0.5f, 0.5f});
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> n;
        for (Collider2D* c : found)
            n.push_back(c->gameObject().name());
        // Sorted so that the comparison does not depend on the order in which the colliders are
        // found.
        std::sort(n.begin(), n.end());
        return n;
    };
    const std::vector<std::string> both{"box", "ell"};
    EXPECT_EQ(names(Physics2D::OverlapPointAll({-0.1f, -0.1f})), both);  // on the L's inner seam
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 2.0f)), both);
    EXPECT_EQ(names(Physics2D::OverlapAreaAll({-2, -2}, {2, 2})), both);
    // The square covers 0.45 to 0.75 on both axes, in the notch of the L and clear of the small
    // box, which ends at 0.25. Its lower left corner lies within the L's convex hull, so filling
    // in the notch would give a false hit.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({0.6f, 0.6f}, {0.3f, 0.3f}, 0)),
              std::vector<std::string>{});
}

TEST_F(QueriesTest, BadInputIsReportedAndFindsNothing) {
    Wall("wall", 2, 0);
    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Physics2D.Raycast: the direction (0, 0) has no length; nothing was cast"));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, -1.0f).empty());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Physics2D.RaycastAll: the distance -1 is negative; nothing was cast"));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, -1.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {NAN, 1}, 0), nullptr);
    // Five bad calls, one error each: no direction, negative distance, NaN origin, negative radius
    // and NaN size. A second message for the same call would fail here.
    EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
