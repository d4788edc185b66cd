// Values of the toggle, slider, dropdown and page view as pointers use them.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::UiFactory;
using ui_test::UiFixture;

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
    auto& a = UiFactory::CreateToggle(root, "A", {0.5f, 0.5f}, {-200, 0}, {80, 80}, false);
    auto& b = UiFactory::CreateToggle(root, "B", {0.5f, 0.5f}, {0, 0}, {80, 80}, false);
    std::vector<std::pair<char, bool>> changes;
    a.onValueChanged.AddListener([&](bool on) { changes.push_back({'a', on}); });
    b.onValueChanged.AddListener([&](bool on) { changes.push_back({'b', on}); });

    ui.Tap(Centre(a));
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(a.graphic->enabled());  // the check mark shows
    ui.Tap(Centre(a));
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(a.graphic->enabled());
    // Pressed and released elsewhere: no change.
    ui.PointerDown(Centre(a));
    ui.PointerUp({5, 5});
    EXPECT_FALSE(a.isOn());

    auto& group = root.gameObject().AddComponent<engine::ToggleGroup>();
    a.SetGroup(&group);
    b.SetGroup(&group);
    changes.clear();
    ui.Tap(Centre(a));
    ui.Tap(Centre(b));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    ui.Tap(Centre(b));  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(changes,
              (std::vector<std::pair<char, bool>>{{'a', true}, {'a', false}, {'b', true}}));
    group.allowSwitchOff = true;
    ui.Tap(Centre(b));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, SliderTakesItsValueFromThePointer) {
    // 1000 units wide from x = 460 to 1460 (window scale 1).
    auto& s = UiFactory::CreateSlider(root, "Volume", {0.5f, 0.5f}, {0, 0}, {1000, 40}, 0.0f, 10.0f,
                                      5.0f);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float x;
        bool whole;
        float value;
    };
    // Taps inside the track (a tap outside the slider does not reach it at all).
    const Case cases[] = {{710, false, 2.5f},  {710, true, 3.0f},  {460, false, 0.0f},
                          {1455, true, 10.0f}, {1360, true, 9.0f}, {960, false, 5.0f}};
    for (const Case& c : cases) {
        s.wholeNumbers = c.whole;
        ui.Tap({c.x, 540});
        EXPECT_FLOAT_EQ(s.value(), c.value) << "x " << c.x << (c.whole ? " whole" : "");
    }
    // Dragging carries it along, also past the ends; the fill follows.
    s.wholeNumbers = false;
    ui.Drag({960, 540}, {1210, 560});
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.75f);
    ui.Drag({960, 540}, {-100, 540});
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    // Notified on changes only; from code the value is clamped too.
    seen.clear();
    s.SetValue(0.0f);
    s.SetValue(42.0f);
    EXPECT_EQ(seen, std::vector<float>{10.0f});
}

TEST_F(WidgetTest, DropdownOpensAListAndPicksAnOption) {
    auto& d = UiFactory::CreateDropdown(root, "Difficulty", {0.5f, 0.5f}, {0, 200}, {300, 60},
                                        {"Easy", "Normal", "Hard"});
    std::vector<int> seen;
    d.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    EXPECT_EQ(d.captionText->text, "Easy");

    ui.Tap(Centre(d));
    ASSERT_TRUE(d.isExpanded());
    // Items hang below the dropdown, one per option, each as tall as the dropdown.
    glm::vec2 c = Centre(d);
    ui.Tap({c.x, c.y + 60 * 3});  // the third item: "Hard"
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText->text, "Hard");
    EXPECT_EQ(seen, std::vector<int>{2});

    // A click outside the items closes the list and changes nothing.
    ui.Tap(Centre(d));
    ASSERT_TRUE(d.isExpanded());
    ui.Tap({50, 50});
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 2);
    // Picking the option already picked does not notify; out of range is clamped.
    ui.Tap(Centre(d));
    ui.Tap({c.x, c.y + 60 * 3});
    d.SetValue(-4);
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(WidgetTest, PageViewSnapsToTheNearestOrNextPage) {
    auto& pv = UiFactory::CreatePageView(
        root, "Pages", {0.5f, 0.5f}, {0, 0}, {600, 400},
        {engine::Color::Red(), engine::Color::Green(), engine::Color::Blue()});
    std::vector<int> seen;
    pv.onPageChanged.AddListener([&](int p) { seen.push_back(p); });
    glm::vec2 c = Centre(pv);
    ASSERT_EQ(pv.pageCount(), 3);

    // A short drag (a twentieth of a page) springs back.
    ui.Drag(c, c + glm::vec2(-30, 0));
    Frames(30);
    EXPECT_EQ(pv.currentPage(), 0);
    EXPECT_FLOAT_EQ(pv.scrollPages(), 0.0f);
    // A swipe of a fifth of a page goes to the next page, gliding there.
    ui.Drag(c, c + glm::vec2(-120, 0));
    EXPECT_EQ(pv.currentPage(), 1);
    Frames(2);
    EXPECT_TRUE(pv.snapping());
    EXPECT_GT(pv.scrollPages(), 0.2f);
    EXPECT_LT(pv.scrollPages(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(pv.scrollPages(), 1.0f);
    // The glide runs in real time: also while the game is frozen.
    world.time().timeScale = 0.0f;
    ui.Drag(c, c + glm::vec2(-400, 0));  // two thirds of a page: nearest is page 2
    Frames(30);
    EXPECT_EQ(pv.currentPage(), 2);
    EXPECT_FLOAT_EQ(pv.scrollPages(), 2.0f);
    // Past the last page it stays there.
    ui.Drag(c, c + glm::vec2(-400, 0));
    EXPECT_EQ(pv.currentPage(), 2);
    pv.SetPage(0, false);
    EXPECT_FLOAT_EQ(pv.scrollPages(), 0.0f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // Page 1 sits one page right of the view, laid out by the page view.
    auto* page1 =
        pv.content->transform().GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(page1->screenRect().x, 660.0f + 600.0f);
}

}  // namespace
