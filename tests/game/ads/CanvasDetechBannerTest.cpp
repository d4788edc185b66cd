// Screen areas laid out for the banner: insets on and off exactly, once; moves with
// useForAnchor; an area enabled under a showing banner is right at once.
#include "game/ads/CanvasDetechBanner.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/EventDispatcher.h"

namespace {

using engine::RectTransform;
using game::CanvasDetechBanner;
using game::EventDispatcher;
using game::EventID;

// Checks how screen areas make room for a banner, in two modes: insets taken from the bottom and
// top edges, or a jump between two anchored positions. Each test builds an inactive area, enables
// it, and posts BannerShowing with a bool on the event bus. The resulting rectangle is then
// compared with the one before. The listener list and isShowBanner are static, so both are reset
// before and after each test.
class CanvasDetechBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDispatcher::ClearAllListener();
        CanvasDetechBanner::isShowBanner = false;
        canvas = &engine::UiFactory::CreateCanvas(world, "Canvas");
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        CanvasDetechBanner::isShowBanner = false;
    }

    // An area with an odd pivot and an offset, so the pivot's share of each inset matters.
    CanvasDetechBanner& MakeArea(const char* name, bool useForAnchor) {
        // The anchors and size given here are replaced below by stretched anchors, where sizeDelta
        // is added to the span between the anchors and may be negative.
        RectTransform& rect = engine::UiFactory::CreateRect(canvas->transform(), name, {0.5f, 0.5f},
                                                            {10, 20}, {600, 400});
        rect.anchorMin = {0.1f, 0.1f};
        rect.anchorMax = {0.9f, 0.7f};
        // For the bottom edge to rise 150.5 and the top to fall 47.25, the height shrinks by
        // 197.75. The pivot point, a quarter of the way up, then rises by 150.5 - 0.25 * 197.75 =
        // 101.0625.
        rect.pivot = {0.3f, 0.25f};
        rect.anchoredPosition = {10.3f, 20.7f};
        rect.sizeDelta = {-40.1f, 33.3f};
        // Inactive until the test enables it, so the fields below are filled in before the
        // component first reacts to the banner state.
        rect.gameObject().SetActive(false);
        auto& area = rect.gameObject().AddComponent<CanvasDetechBanner>();
        area.bottom = 150.5f;
        area.top = 47.25f;
        area.useForAnchor = useForAnchor;
        area.anchorPosBanner = {0, 200};
        area.anchorPosNormal = {0, 0};
        return area;
    }
    static RectTransform& Rect(CanvasDetechBanner& a) {
        return *a.gameObject().GetComponent<RectTransform>();
    }

    // The parameter must travel as a bool: the listener tells a valid state from a wrong one by
    // the type held.
    void Post(bool showing) {
        EventDispatcher::PostEvent(nullptr, EventID::BannerShowing, showing);
    }

    engine::LogCapture log;
    engine::World world;
    engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasDetechBannerTest, InsetsGoOnOnceAndComeOffExactly) {
    CanvasDetechBanner& area = MakeArea("Area", false);
    area.gameObject().SetActive(true);
    RectTransform& rect = Rect(area);
    const engine::UiRect before = rect.rect();
    // Copies of the raw values, since the rectangle itself will change under the posts.
    const glm::vec2 position = rect.anchoredPosition, size = rect.sizeDelta;

    Post(true);
    const engine::UiRect inset = rect.rect();
    // The y of a UiRect is its lower edge, so the bottom inset raises y and the top inset lowers y
    // + h.
    EXPECT_NEAR(inset.y, before.y + 150.5f, 1e-3);
    EXPECT_NEAR(inset.y + inset.h, before.y + before.h - 47.25f, 1e-3);
    EXPECT_FLOAT_EQ(inset.x, before.x);
    EXPECT_FLOAT_EQ(inset.w, before.w);

    // The same state again (the facade posts twice for a top banner in the arena), or the area
    // shown again under the same banner: no second inset.
    Post(true);
    area.gameObject().SetActive(false);
    area.gameObject().SetActive(true);
    // Exact comparison: taking the insets a second time would shrink the height by another 197.75.
    EXPECT_EQ(rect.rect().y, inset.y);
    EXPECT_EQ(rect.rect().h, inset.h);

    Post(false);
    // Exact equality on purpose. Adding and then subtracting an inset can leave a rounding
    // difference on values like 20.7 and 33.3, and such errors would build up over many banners.
    EXPECT_EQ(rect.anchoredPosition, position);
    EXPECT_EQ(rect.sizeDelta, size);
    // A repeated hide must not give back insets that are already off, which would make the area
    // larger than it began.
    Post(false);
    EXPECT_EQ(rect.anchoredPosition, position);
    EXPECT_EQ(rect.sizeDelta, size);
}

TEST_F(CanvasDetechBannerTest, AnchorModeMovesBetweenThePositions) {
    CanvasDetechBanner& area = MakeArea("Area", true);
    area.gameObject().SetActive(true);
    RectTransform& rect = Rect(area);
    const glm::vec2 size = rect.sizeDelta;
    Post(true);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 200));
    Post(false);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
    // The area also has bottom and top values set, yet in anchor mode they must not touch the
    // size.
    EXPECT_EQ(rect.sizeDelta, size);
}

TEST_F(CanvasDetechBannerTest, AreaEnabledWhileABannerShowsIsLaidOutAtOnce) {
    CanvasDetechBanner& first = MakeArea("First", true);
    // An enabled area has to be listening when the post goes out; the two made afterwards never
    // receive it.
    first.gameObject().SetActive(true);
    Post(true);
    EXPECT_TRUE(CanvasDetechBanner::isShowBanner);

    // Opened later, with no new post: laid out from the shared state.
    CanvasDetechBanner& inset = MakeArea("Inset", false);
    CanvasDetechBanner& moved = MakeArea("Moved", true);
    // Measured while the area is still inactive, so this is the height without insets.
    const float height = Rect(inset).rect().h;
    inset.gameObject().SetActive(true);
    moved.gameObject().SetActive(true);
    EXPECT_TRUE(inset.insetApplied());
    // Both insets came off in one go on enabling: 150.5 + 47.25 = 197.75 less than before.
    EXPECT_NEAR(Rect(inset).rect().h, height - 150.5f - 47.25f, 1e-3);
    EXPECT_EQ(Rect(moved).anchoredPosition, glm::vec2(0, 200));
}

TEST_F(CanvasDetechBannerTest, DisabledAreaIgnoresPostsAndABadParameterChangesNothing) {
    CanvasDetechBanner& area = MakeArea("Area", true);
    area.gameObject().SetActive(true);
    EXPECT_EQ(Rect(area).anchoredPosition, glm::vec2(0, 0));  // no banner yet
    area.gameObject().SetActive(false);
    Post(true);
    // The post went by while the area was off, so its position has not moved.
    EXPECT_EQ(Rect(area).anchoredPosition, glm::vec2(0, 0));

    area.gameObject().SetActive(true);
    Post(true);
    // An int 1 is not accepted as true: std::any matches the exact type, so the listener logs a
    // message and keeps the last valid state.
    EventDispatcher::PostEvent(nullptr, EventID::BannerShowing, 1);
    EXPECT_EQ(Rect(area).anchoredPosition, glm::vec2(0, 200));
    EXPECT_TRUE(CanvasDetechBanner::isShowBanner);
    EXPECT_TRUE(log.AnyContaining("BannerShowing came without its true/false state"));
}

}  // namespace
