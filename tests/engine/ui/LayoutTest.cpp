// Rect layout, canvas scaling and hit testing.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::UiRect;
using ui_test::UiFixture;

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, ScaleFactorMeetsWidthAndHeightHalfWayInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{960, 540}, 0.5f, 0.5f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{1920, 540}, 0.0f, 1.0f},
        {{1920, 540}, 1.0f, 0.5f},
        {{1920, 540}, 0.5f, std::sqrt(0.5f)},
        {{1000, 1000}, 0.5f, std::sqrt((1000.0f / 1920) * (1000.0f / 1080))},
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// A top-right button and a stretched panel, laid out at two window sizes: the rects follow the
// anchors and the scale, and so do hits.
TEST_F(LayoutTest, RectsAndHitsFollowAnchorsAtTwoWindowSizes) {
    auto& panel =
        engine::UiFactory::CreateImage(root, "Panel", {0.5f, 0.5f}, {}, {}, engine::Color::Red());
    panel.gameObject().GetComponent<engine::RectTransform>()->Stretch(100.0f);
    auto& button = engine::UiFactory::CreateButton(root, "Corner", {1.0f, 1.0f}, {-20.0f, -20.0f},
                                                   {200.0f, 100.0f}, "");

    struct Case {
        glm::vec2 window;
        UiRect corner;  // expected, window pixels
        UiRect panel;
    };
    // 1280 x 720 keeps the aspect: scale 2/3. 1000 x 1000 is squarer: the canvas is taller than
    // the reference and the corner button sits in the top-right corner all the same.
    float s = std::sqrt((1000.0f / 1920) * (1000.0f / 1080));
    const Case cases[] = {
        {{1280, 720},
         {1280 - 220 * 2 / 3.0f, 20 * 2 / 3.0f, 200 * 2 / 3.0f, 100 * 2 / 3.0f},
         {100 * 2 / 3.0f, 100 * 2 / 3.0f, 1280 - 200 * 2 / 3.0f, 720 - 200 * 2 / 3.0f}},
        {{1000, 1000},
         {1000 - 220 * s, 20 * s, 200 * s, 100 * s},
         {100 * s, 100 * s, 1000 - 200 * s, 1000 - 200 * s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        ui.SetScreenSize(c.window);
        UiRect r = button.gameObject().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(r.x, c.corner.x, 0.01f);
        EXPECT_NEAR(r.y, c.corner.y, 0.01f);
        EXPECT_NEAR(r.w, c.corner.w, 0.01f);
        EXPECT_NEAR(r.h, c.corner.h, 0.01f);
        UiRect p = panel.gameObject().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(p.x, c.panel.x, 0.01f);
        EXPECT_NEAR(p.y, c.panel.y, 0.01f);
        EXPECT_NEAR(p.w, c.panel.w, 0.01f);
        EXPECT_NEAR(p.h, c.panel.h, 0.01f);

        // The button is above the panel (a later sibling), inside it or not.
        EXPECT_EQ(ui.Raycast(r.center()), &button.gameObject());
        EXPECT_EQ(ui.Raycast({r.x + 1, r.y + r.h - 1}), &button.gameObject());
        EXPECT_EQ(ui.Raycast({r.x + r.w + 1, r.y + 1}), nullptr);  // right of it: the window edge
        EXPECT_EQ(ui.Raycast(p.center()), &panel.gameObject());
        EXPECT_EQ(ui.Raycast({p.x - 1, p.center().y}), nullptr);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheParentsScaleAboutItsPivot) {
    auto& parent = engine::UiFactory::CreateImage(root, "Parent", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                  {400.0f, 200.0f}, engine::Color::Blue());
    auto& child =
        engine::UiFactory::CreateImage(parent.transform(), "Child", {1.0f, 1.0f}, {-50.0f, -50.0f},
                                       {100.0f, 100.0f}, engine::Color::Red());
    parent.transform().SetLocalScale({0.5f, 0.5f});
    // Parent: 200 x 100 around the window centre (960, 540). Child: 100 x 100 with its centre
    // 100 units left of and 100 below the parent's top-right corner, so (100, 0) from the
    // parent's centre; both halved.
    UiRect p = parent.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(p.x, 860.0f);
    EXPECT_FLOAT_EQ(p.y, 490.0f);
    EXPECT_FLOAT_EQ(p.w, 200.0f);
    UiRect c = child.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(c.w, 50.0f);
    EXPECT_FLOAT_EQ(c.center().x, 1010.0f);
    EXPECT_FLOAT_EQ(c.center().y, 540.0f);
    EXPECT_EQ(ui.Raycast(c.center()), &child.gameObject());
    // Screen to local inverts the scale.
    auto* crt = child.gameObject().GetComponent<engine::RectTransform>();
    glm::vec2 local = crt->ScreenToLocal(c.center());
    EXPECT_NEAR(local.x, crt->rect().center().x, 1e-3f);
    EXPECT_NEAR(local.y, crt->rect().center().y, 1e-3f);
}

}  // namespace
