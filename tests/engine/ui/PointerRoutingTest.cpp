// Which widget a pointer reaches, and the press / click / drag calls it gets.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Button;
using engine::Color;
using engine::UiFactory;
using ui_test::UiFixture;

class PointerRoutingTest : public UiFixture {
protected:
    // Records onPressDown / onClick of a button as "name down" / "name click".
    Button& Recorded(Button& b, const std::string& name) {
        b.onPressDown.AddListener([this, name] { calls.push_back(name + " down"); });
        b.onClick.AddListener([this, name] { calls.push_back(name + " click"); });
        return b;
    }
    Button& MakeButton(const std::string& name, glm::vec2 pos,
                       engine::Transform* parent = nullptr) {
        return Recorded(UiFactory::CreateButton(parent ? *parent : root, name, {0.5f, 0.5f}, pos,
                                                {200.0f, 100.0f}, name),
                        name);
    }
    std::vector<std::string> calls;
};

TEST_F(PointerRoutingTest, PressDownFiresAtOnceAndClickOnlyOnReleaseInside) {
    Button& b = MakeButton("Play", {0, 0});
    glm::vec2 c = Centre(b);

    EXPECT_TRUE(ui.PointerDown(c));
    EXPECT_EQ(calls, std::vector<std::string>{"Play down"});
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(ui.PointerUp(c + glm::vec2(5, 5)));
    EXPECT_EQ(calls, (std::vector<std::string>{"Play down", "Play click"}));
    EXPECT_FALSE(b.isPressed());

    // Released outside: a press-down, no click, and the button lets go.
    calls.clear();
    ui.PointerDown(c);
    ui.PointerMove(c + glm::vec2(400, 0));
    EXPECT_TRUE(ui.PointerUp(c + glm::vec2(400, 0)));
    EXPECT_EQ(calls, std::vector<std::string>{"Play down"});
    EXPECT_FALSE(b.isPressed());

    // Pressed outside and released inside: nothing (the pointer belonged to the game).
    calls.clear();
    EXPECT_FALSE(ui.PointerDown(c + glm::vec2(400, 0)));
    EXPECT_FALSE(ui.PointerUp(c));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerRoutingTest, TheTopmostTargetTakesThePointer) {
    Button& under = MakeButton("Under", {0, 0});
    Button& over = MakeButton("Over", {50, 0});  // later sibling: drawn on top
    glm::vec2 overlap = Px({960 + 25, 540});
    ui.Tap(overlap);
    EXPECT_EQ(calls, (std::vector<std::string>{"Over down", "Over click"}));

    // A child is above its parent; a click on the child that has no handler of its own goes
    // up to the parent's button.
    calls.clear();
    auto& icon = UiFactory::CreateImage(under.transform(), "Icon", {0.0f, 0.5f}, {10, 0}, {30, 30},
                                        Color::Red());
    ui.Tap(Centre(icon));
    EXPECT_EQ(calls, (std::vector<std::string>{"Under down", "Under click"}));

    // A blocking image with no handler on top: the pointer is the UI's, nothing is clicked.
    calls.clear();
    auto& blocker =
        UiFactory::CreateImage(root, "Blocker", {0.5f, 0.5f}, {}, {1920, 1080}, Color::Clear());
    EXPECT_TRUE(ui.Tap(overlap));
    EXPECT_TRUE(calls.empty());
    // Not a raycast target, or under a group that lets pointers through: the button gets it.
    blocker.raycastTarget = false;
    ui.Tap(overlap);
    blocker.raycastTarget = true;
    blocker.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    ui.Tap(overlap);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Over down", "Over click", "Over down", "Over click"}));
    // Inactive objects take nothing.
    calls.clear();
    over.gameObject().SetActive(false);
    ui.Tap(overlap);
    EXPECT_EQ(calls, (std::vector<std::string>{"Under down", "Under click"}));
}

TEST_F(PointerRoutingTest, NonInteractableWidgetsTakeThePointerButDoNothing) {
    Button& b = MakeButton("Locked", {0, 0});
    b.interactable = false;
    EXPECT_TRUE(ui.Tap(Centre(b)));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(b.Press());
    // The same through a canvas group above it.
    b.interactable = true;
    auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    EXPECT_TRUE(ui.Tap(Centre(b)));
    EXPECT_TRUE(calls.empty());
    b.RefreshTint();
    EXPECT_EQ(b.targetGraphic->tint, b.disabledColor);
}

TEST_F(PointerRoutingTest, ADragOnAButtonInAScrollViewScrollsInsteadOfClicking) {
    auto& scroll =
        UiFactory::CreateScrollView(root, "List", {0.5f, 0.5f}, {}, {400, 300}, {400, 900});
    scroll.horizontal = false;
    Button& row = MakeButton("Row", {0, -60}, &scroll.content->transform());
    row.transform().gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0.5f, 1.0f};
    row.transform().gameObject().GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 1.0f};
    glm::vec2 start = Centre(row);
    EXPECT_EQ(scroll.normalizedPosition().y, 1.0f);  // the top is shown

    // A tap still clicks.
    ui.Tap(start);
    EXPECT_EQ(calls, (std::vector<std::string>{"Row down", "Row click"}));
    // A drag up moves the content up by as much, and the row gets no click.
    calls.clear();
    ui.Drag(start, start + glm::vec2(0, -200));
    EXPECT_EQ(calls, std::vector<std::string>{"Row down"});
    EXPECT_FALSE(row.isPressed());
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.y, 200.0f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f - 200.0f / 600.0f, 1e-4f);
    // Dragged far beyond the end, the content stops at its bottom edge.
    ui.Drag(start, start + glm::vec2(0, -2000));
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.y, 600.0f);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.0f);
    // Outside the viewport the content is clipped: the row scrolled out of view takes nothing.
    calls.clear();
    EXPECT_EQ(ui.Raycast(Centre(row)), nullptr);
}

TEST_F(PointerRoutingTest, FingersArePressedAndReleasedOnTheirOwn) {
    Button& a = MakeButton("A", {-300, 0});
    Button& b = MakeButton("B", {300, 0});
    const int f1 = engine::UiPointer::kFirstFinger, f2 = f1 + 1;
    ui.PointerDown(Centre(a), f1);
    ui.PointerDown(Centre(b), f2);
    EXPECT_TRUE(a.isPressed());
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(ui.PointerOverUi(f1));
    EXPECT_TRUE(ui.PointerOverUi(f2));
    ui.PointerUp(Centre(b), f2);
    EXPECT_TRUE(a.isPressed());
    EXPECT_FALSE(b.isPressed());
    EXPECT_FALSE(ui.PointerOverUi(f2));
    ui.PointerUp(Centre(a), f1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "B down", "B click", "A click"}));

    // Cancelling lets go of every pointer without clicks.
    calls.clear();
    ui.PointerDown(Centre(a), f1);
    ui.CancelAllPointers();
    EXPECT_FALSE(a.isPressed());
    EXPECT_FALSE(ui.PointerUp(Centre(a), f1));
    EXPECT_EQ(calls, std::vector<std::string>{"A down"});
}

TEST_F(PointerRoutingTest, AHoveringMouseIsOverTheUiOnlyAboveATarget) {
    Button& b = MakeButton("B", {0, 0});
    EXPECT_TRUE(ui.PointerMove(Centre(b)));
    EXPECT_TRUE(engine::UiSystem::IsPointerOverUi(engine::UiPointer::kMouse));
    EXPECT_FALSE(ui.PointerMove({5, 5}));
    EXPECT_FALSE(ui.PointerOverUi(engine::UiPointer::kMouse));
    // A press that began in the world stays the game's, even over the button.
    EXPECT_FALSE(ui.PointerDown({5, 5}));
    EXPECT_FALSE(ui.PointerMove(Centre(b)));
    EXPECT_FALSE(ui.PointerOverUi(engine::UiPointer::kMouse));
    EXPECT_FALSE(b.isPressed());
    EXPECT_FALSE(ui.PointerUp(Centre(b)));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
