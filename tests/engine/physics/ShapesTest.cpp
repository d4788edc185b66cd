// Collider shapes: convex decomposition of polygons, capsules, edges, scaling, and refusal of
// degenerate geometry with a message (Box2D would abort on it or silently make a unit box).
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

using namespace physics_test;
using Points = std::vector<glm::vec2>;

// Checks how collider outlines turn into physics shapes, and what happens to outlines that cannot.
// The decomposition tests work on bare point lists: they compare the pieces with the outline by
// signed area and by a grid of probe points, and they match refusal reasons word for word. The
// collider tests build a World, add a collider to an object and then read shape counts, bounds,
// overlap queries, ray casts and captured log lines. A refusal reason thus shows up twice, once as
// the decomposition's own error and once inside the log line that names the collider and its
// object.
float Area(const Points& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); i++) {
        glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        // Shoelace sum: each edge adds the cross product of its two ends. The points (0,0), (1,0),
        // (1,1), (0,1) add 0 + 1 + 1 + 0 = 2, so the area is 1. A clockwise outline gives the same
        // number with a minus sign, which is why callers that accept both windings take the
        // absolute value.
        a += u.x * v.y - u.y * v.x;
    }
    return 0.5f * a;
}

// Even-odd rule.
bool Inside(const Points& poly, glm::vec2 q) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too. For an
    // empty outline the start value of j wraps around, but the loop body never runs.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        glm::vec2 a = poly[i], b = poly[j];
        // An edge counts only if its ends lie on different sides of the height q.y. That leaves
        // horizontal edges out, so the division by b.y - a.y cannot be by zero, and a corner
        // exactly at q.y is not counted twice when the outline passes through it. Each crossing to
        // the right of q flips the answer.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// One outline for the parameterised test. The name also becomes the suffix of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct SplitCase {
    const char* name;
    Points outline;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase. Without it a failure would print the raw bytes of the struct instead of the name.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

Points RegularPolygon(int n, float r) {
    Points p;
    for (int i = 0; i < n; i++) {
        // The angle grows with i, so the points run counter-clockwise from (r, 0). With n = 12
        // they are 30 degrees apart.
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Points alternating between two radii: half of them reflex.
Points Star(int n, float outer, float inner) {
    Points p = RegularPolygon(n, outer);
    // Odd points move from the outer to the inner radius; 2.4 / 2.9 scales them by about 0.83. n
    // has to be even, or the last point and the first would both lie on the outer radius and break
    // the alternation.
    for (int i = 1; i < n; i += 2)
        p[static_cast<size_t>(i)] *= inner / outer;
    return p;
}

class DecompositionTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DecompositionTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    const Points& outline = GetParam().outline;
    ConvexDecomposition::Result r = ConvexDecomposition::Decompose(outline);
    // Stops here on a refusal, because the checks below would only describe an empty or partial
    // result.
    ASSERT_TRUE(r.ok()) << r.error;
    float area = 0;
    for (const Points& piece : r.pieces) {
        ASSERT_GE(piece.size(), 3u);
        // Eight is the most corners Box2D accepts in one polygon, so larger convex outlines such
        // as the twelve-sided one must be split as well.
        ASSERT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); i++) {
            glm::vec2 a = piece[i], b = piece[(i + 1) % piece.size()],
                      c = piece[(i + 2) % piece.size()];
            // Cross product of the edges a-b and b-c: positive for a left turn, zero for a
            // straight one. The indices wrap, so every corner is tested. The small negative limit
            // leaves room for rounding on nearly straight corners, which the 2000-point circle has
            // in plenty.
            EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-5f)
                << "convex, counter-clockwise";
        }
        area += Area(piece);
    }
    // The outline's area needs the absolute value because LClockwise gives -3 where L gives 3. The
    // sum of areas catches slivers that fall between the grid points below, while the grid catches
    // an overlap that happens to make up for a gap.
    EXPECT_NEAR(area, std::abs(Area(outline)), 1e-3f);
    // A grid off every seam the pieces could share (no two coordinates differ by a round number).
    for (float x = -3.013f; x < 3.1f; x += 0.1f)
        for (float y = -3.071f; y < 3.1f; y += 0.1f) {
            int covering = 0;
            for (const Points& piece : r.pieces)
                covering += Inside(piece, {x, y});
            // Exactly one piece may cover an inner point: 0 means a gap and 2 an overlap, while 1
            // at an outer point means a piece sticks out. ASSERT ends the run at the first bad
            // point instead of printing thousands.
            ASSERT_EQ(covering, Inside(outline, {x, y}) ? 1 : 0) << x << ", " << y;
        }
}

// The outlines fit in the grid's range of about -3 to 3. L and LClockwise are one shape in both
// windings, RepeatedAndStraightPoints reduces to a plain 2 x 2 square, and the two 2000-point
// outlines load the algorithm with many convex and many reflex corners.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionTest,
    ::testing::Values(SplitCase{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
                      SplitCase{"L", {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}},
                      SplitCase{"LClockwise", {{-1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, -1}, {-1, -1}}},
                      SplitCase{"TwelveSided", RegularPolygon(12, 2.5f)},
                      SplitCase{"Comb",
                                {{-3, -1},
                                 {3, -1},
                                 {3, 2},
                                 {2, 2},
                                 {2, 0},
                                 {1, 0},
                                 {1, 2},
                                 {0, 2},
                                 {0, 0},
                                 {-1, 0},
                                 {-1, 2},
                                 {-2, 2},
                                 {-2, 0},
                                 {-3, 0}}},
                      SplitCase{"RepeatedAndStraightPoints",
                                {{-1, -1}, {0, -1}, {1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}},
                      SplitCase{"Circle2000", RegularPolygon(2000, 2.9f)},
                      SplitCase{"Star2000", Star(2000, 2.9f, 2.4f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised test above, which is registered under the prefix
// Outlines/, so the two do not clash.
TEST(DecompositionTest, BadOutlinesAreRefusedWithAReason) {
    // In the crossing case edge 0 runs from (0,0) to (2,2) and edge 2 from (2,0) to (0,2), meeting
    // at (1,1). The shoelace sum of those points is also 0, so the expected text demands that the
    // crossing is reported rather than a missing area.
    const std::pair<Points, std::string> cases[] = {
        {{{0, 0}, {1, 1}}, "a polygon needs at least 3 distinct points (it has 2)"},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "the polygon has no area (its points are on one line)"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}},
         "the polygon's edges 0 and 2 cross (it must not touch itself)"},
        {{{0, 0}, {NAN, 1}, {1, 0}}, "a point is not a finite number"},
    };
    for (const auto& [outline, reason] : cases)
        EXPECT_EQ(ConvexDecomposition::Decompose(outline).error, reason);
}

// Degenerate geometry on a collider: one error line naming the collider and its object; the
// collider is in the world with no shape and nothing aborts.
struct BadShapeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*add)(GameObject&);
    const char* message;
};

// Keeps failure output to the case name, as for SplitCase.
void PrintTo(const BadShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class BadShapeTest : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsReportedAndLeftOut) {
    World world;
    // Has to exist before the collider is added: the message is looked up before the world takes a
    // step, so it must be logged while the component is being added.
    LogCapture log;
    GameObject& o = world.CreateObject("thing");
    o.AddComponent<Rigidbody2D>();
    GetParam().add(o);
    // Fetched through the base class, so one test body serves boxes, polygons, circles, edges and
    // capsules.
    Collider2D* c = o.GetComponent<Collider2D>();
    EXPECT_TRUE(c->inWorld());
    EXPECT_EQ(c->shapeCount(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, GetParam().message))
        << (log.lines().empty() ? "" : log.lines()[0].text);
    // A collider without shapes must also survive simulation steps, and a query at the object's
    // own position must not find it.
    Steps(world, 3);
    EXPECT_FALSE(c->OverlapPoint(o.transform().position()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapeTest,
    ::testing::Values(
        BadShapeCase{"FlatBox",
                     [](GameObject& o) { o.AddComponent<BoxCollider2D>(glm::vec2(0, 1)); },
                     "BoxCollider2D on 'thing': the box size (0, 1) is not positive; that shape "
                     "was left out"},
        BadShapeCase{"ZeroScale",
                     [](GameObject& o) {
                         // The scale is set before the box is added, so the first build already
                         // sees it. The box size (1, 1) is fine in itself; it is the y scale of 0
                         // that squashes four corners into two distinct points, hence the message
                         // about a piece and not about the size.
                         o.transform().SetLocalScale({1, 0});
                         o.AddComponent<BoxCollider2D>(glm::vec2(1, 1));
                     },
                     "BoxCollider2D on 'thing': a polygon piece is degenerate (fewer than 3 "
                     "distinct points or no "
                     "area); that shape was left out"},
        BadShapeCase{
            "TinyTriangle",
            [](GameObject& o) {
                // Three distinct points with an area of 0.0000005: not zero, yet refused as
                // degenerate just like a truly flat piece.
                o.AddComponent<PolygonCollider2D>(Points{{0, 0}, {0.001f, 0}, {0, 0.001f}});
            },
            "PolygonCollider2D on 'thing': a polygon piece is degenerate (fewer than 3 distinct "
            "points or "
            "no area); that shape was left out"},
        BadShapeCase{"CrossedPolygon",
                     [](GameObject& o) {
                         // The same points as in the decomposition test. Here the reason must
                         // arrive in the log with the collider and object named in front of it.
                         o.AddComponent<PolygonCollider2D>(Points{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
                     },
                     "PolygonCollider2D on 'thing': the polygon's edges 0 and 2 cross (it must not "
                     "touch itself); "
                     "that shape was left out"},
        BadShapeCase{"NegativeCircle",
                     [](GameObject& o) { o.AddComponent<CircleCollider2D>(-1.0f); },
                     "CircleCollider2D on 'thing': the circle radius -1 is not positive; that "
                     "shape was left out"},
        BadShapeCase{
            "EdgeOfOnePoint",
            [](GameObject& o) {
                // Two equal points leave no segment with any length, so there is nothing to build.
                o.AddComponent<EdgeCollider2D>(Points{{1, 1}, {1, 1}});
            },
            "EdgeCollider2D on 'thing': all its points are in one place; that shape was left out"},
        BadShapeCase{"FlatCapsule",
                     [](GameObject& o) {
                         // One zero side is enough for a refusal, even though the height of 2 is
                         // valid.
                         o.AddComponent<CapsuleCollider2D>(glm::vec2(0, 2),
                                                           CapsuleDirection2D::Vertical);
                     },
                     "CapsuleCollider2D on 'thing': the capsule size (0, 2) is not positive; that "
                     "shape was left "
                     "out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapesTest, CapsulesHaveRoundEndsInEitherDirection) {
    World world;
    GameObject& up = world.CreateObject("up");
    auto& vertical =
        up.AddComponent<CapsuleCollider2D>(glm::vec2(1, 3), CapsuleDirection2D::Vertical);
    GameObject& side = world.CreateObject("side");
    // Ten units away, so the probes and the ray meant for one capsule cannot meet the other.
    side.transform().SetPosition({10, 0});
    auto& horizontal =
        side.AddComponent<CapsuleCollider2D>(glm::vec2(3, 1), CapsuleDirection2D::Horizontal);
    EXPECT_NEAR(vertical.bounds().size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(vertical.bounds().size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(horizontal.bounds().size().x, 3.0f, 1e-5f);
    EXPECT_NEAR(horizontal.bounds().size().y, 1.0f, 1e-5f);
    // The capsule is 1 x 3, so its ends are half circles of radius 0.5 around (0, 1) and (0, -1).
    // The probe (0.45, 1.45) is inside the bounding box but about 0.64 from the upper centre, so
    // it is outside; (0.35, 1.3) is about 0.46 away and inside.
    const std::pair<glm::vec2, bool> probes[] = {
        {{0, 1.49f}, true},       {{0.45f, 1.45f}, false}, {{0.49f, 0}, true},
        {{0.45f, -1.45f}, false}, {{0.35f, 1.3f}, true},   {{0.51f, 0}, false},
    };
    for (auto [p, in] : probes) {
        EXPECT_EQ(vertical.OverlapPoint(p), in) << p.x << ", " << p.y;
        // Swapping x and y turns each vertical probe into the matching one for the horizontal
        // capsule, and 10 is that object's position.
        EXPECT_EQ(horizontal.OverlapPoint(glm::vec2(10 + p.y, p.x)), in) << p.x << ", " << p.y;
    }
    // Ray casts see the round end, not a box.
    RaycastHit2D hit = Physics2D::Raycast({0.45f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    // At x = 0.45 the upper half circle is at 1 + sqrt(0.25 - 0.2025), about 1.218. A box would
    // have stopped the ray at 1.5.
    EXPECT_NEAR(hit.point.y, 1.0f + std::sqrt(0.25f - 0.45f * 0.45f), 1e-3f);
}

TEST(ShapesTest, EdgesAreSolidFromBothSides) {
    World world;
    GameObject& line = world.CreateObject("line");
    line.AddComponent<EdgeCollider2D>(Points{{-3, 1}, {0, 0}, {0, 0}, {3, 1}});
    EXPECT_EQ(line.GetComponent<Collider2D>()->shapeCount(), 2)
        << "the repeated point makes no segment";
    GameObject& ball = Ball(world, "ball", {0.2f, 2}, 0.25f);
    Steps(world, 100);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 0.05f) << "rolled into the V";
    // A circle of radius 0.25 resting on both slopes of 1/3 has its centre at 0.25 * sqrt(1 +
    // 1/9), about 0.264. A ball that had sunk in or fallen through would be below 0.2.
    EXPECT_GT(ball.transform().position().y, 0.2f);
    RaycastHit2D fromBelow = Physics2D::Raycast({1.5f, -5}, {0, 1}, 10, ~LayerMask::kNothing);
    ASSERT_TRUE(fromBelow);
    // The right segment climbs from (0, 0) to (3, 1), so at x = 1.5 it is 0.5 high: 5.5 units from
    // the ray's start and within its length of 10. The normal has to point down, towards where the
    // ray came from.
    EXPECT_NEAR(fromBelow.point.y, 0.5f, 1e-4f);
    EXPECT_LT(fromBelow.normal.y, 0.0f);
}

TEST(ShapesTest, TheObjectsWorldScaleShapesTheCollider) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale({2, 3});
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0});
    // Together with the parent this gives a world scale of (-2, 3).
    child.transform().SetLocalScale({-1, 1});  // mirrored
    auto& box = child.AddComponent<BoxCollider2D>(glm::vec2(1, 1));
    box.SetOffset({0.5f, 0});
    auto& circle = child.AddComponent<CircleCollider2D>(0.5f);
    EXPECT_NEAR(box.bounds().size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().center.x, 1.0f, 1e-5f)
        << "offset mirrored: child at x=2, offset -0.5 * 2";
    // A circle cannot be stretched into an ellipse, so one factor has to be chosen: the radius
    // becomes 0.5 * 3 = 1.5 and the width 3.
    EXPECT_NEAR(circle.bounds().size().x, 3.0f, 1e-5f) << "the larger axis scale";
    // The change is made on the parent, not on the object that has the colliders, and the bounds
    // are read after one step. The child's own y scale is 1, so the box height drops from 3 to 1.
    parent.transform().SetLocalScale({1, 1});
    Steps(world, 1);
    EXPECT_NEAR(box.bounds().size().y, 1.0f, 1e-5f) << "rebuilt for the new scale";
}

}  // namespace
