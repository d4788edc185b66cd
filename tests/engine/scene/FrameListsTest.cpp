// The World's frame passes walk lists of the components that take each call, its finds read
// indexes, and the lists stay right while components come, go and change during a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/OrderedIndex.h"
#include "engine/scene/World.h"

using engine::CallList;
using engine::Component;
using engine::GameObject;
using engine::World;

namespace {

// Checks that a frame calls just the components that override a call, oldest object first, and
// that finds by type and tag answer in that same order at a fixed cost. Updates components append
// their label to gCalls, which the fixture empties before a test, so the expected vectors are call
// sequences. The last two tests drive OrderedIndex directly with plain items, covering the cost of
// removal and changes made in the middle of a walk.
std::vector<std::string> gCalls;

class Updates : public Component {
public:
    explicit Updates(std::string label) : label(std::move(label)) {}
    std::string label;
    // Runs after the label is recorded, so a callback that changes the scene still leaves its own
    // call in gCalls first.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        gCalls.push_back(label);
        if (onUpdate) onUpdate();
    }
};

class Quiet : public Component {};  // overrides no frame call

// A small type family: finds for Base must also answer with components added as DerivedA or
// DerivedB.
class Base : public Component {};
class DerivedA : public Base {};
class DerivedB : public Base {};

class FrameListsTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(FrameListsTest, PassesCallOnlyOverridersInCreationOrderEvenWhenAddedLater) {
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    second.AddComponent<Updates>("second");
    for (int i = 0; i < 50; i++)
        world.CreateObject("quiet").AddComponent<Quiet>();
    // Added after the second object's component: still called first, its object being older.
    first.AddComponent<Updates>("first");
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "second", "first", "second"}));
    // The quiet ones left every list on their first call.
    for (CallList list : {engine::kFixedUpdateList, engine::kUpdateList, engine::kLateUpdateList})
        EXPECT_EQ(world.callListSize(list), list == engine::kUpdateList ? 2u : 0u) << list;
}

TEST_F(FrameListsTest, ChangesMadeDuringAPassShowInItAsTheyDidWhenItWalkedTheScene) {
    auto& a = world.CreateObject("a").AddComponent<Updates>("a");
    auto& b = world.CreateObject("b").AddComponent<Updates>("b");
    auto& c = world.CreateObject("c").AddComponent<Updates>("c");
    // Starts all three, so the next frame tests changes to a pass rather than first calls.
    world.Frame(0.02);
    gCalls.clear();
    // a disables c (not called this frame), destroys b (called: destroys wait for the frame's
    // end) and adds d (it starts next frame).
    a.onUpdate = [&] {
        // c is younger than a, so its turn has not come yet when a disables it, and it is missing
        // from this frame's calls.
        c.SetEnabled(false);
        world.Destroy(b.gameObject());
        world.CreateObject("d").AddComponent<Updates>("d");
        a.onUpdate = nullptr;
    };
    world.Frame(0.02);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b"}));
    gCalls.clear();
    c.SetEnabled(true);
    // c returns to its place by creation order, ahead of the younger d; b went at the end of the
    // frame before.
    world.Frame(0.02);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(FrameListsTest, AComponentIsOnTheRoutineListOnlyWhileItHasSomethingToRun) {
    // Quiet overrides no frame call, so anything that runs on it comes from Invoke alone.
    auto& c = world.CreateObject("timer").AddComponent<Quiet>();
    int fired = 0;
    c.Invoke("ping", 0.05, [&] { fired++; });
    EXPECT_EQ(world.callListSize(engine::kRoutineList), 1u);
    // Five frames make 0.10 s, well past the 0.05 s delay, so a callback that wrongly repeated
    // would have time to show up in the count.
    for (int i = 0; i < 5; i++)
        world.Frame(0.02);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(world.callListSize(engine::kRoutineList), 0u);
    // Having left the list, the component must be able to join it again; a zero delay is due in
    // the very next frame.
    c.Invoke("again", 0.0, [&] { fired++; });
    world.Frame(0.02);
    EXPECT_EQ(fired, 2);
}

TEST_F(FrameListsTest, FindsByTypeAnswerInCreationOrderAcrossDerivedTypes) {
    GameObject& old = world.CreateObject("old");
    GameObject& young = world.CreateObject("young");
    young.AddComponent<DerivedA>();
    EXPECT_EQ(world.FindObjectOfType<Base>(), young.GetComponent<Base>());
    // A type first seen after Base was looked up, on an older object, answers first.
    auto& b = old.AddComponent<DerivedB>();
    EXPECT_EQ(world.FindObjectOfType<Base>(), &b);
    EXPECT_EQ(world.FindObjectsOfType<Base>(),
              (std::vector<Base*>{&b, young.GetComponent<Base>()}));
    // old stays inactive from here on, so its DerivedB exists but must not answer the later finds.
    old.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Base>(), young.GetComponent<Base>());
    world.Destroy(young);
    EXPECT_EQ(world.FindObjectOfType<DerivedA>(), nullptr);  // destroy pending: skipped
    // This frame carries out the destroy. The list is then empty because young is gone and old is
    // inactive.
    world.Frame(0.02);
    EXPECT_TRUE(world.FindObjectsOfType<Base>().empty());
    // Every DerivedA died; a new one is found again.
    auto& again = world.CreateObject("again").AddComponent<DerivedA>();
    EXPECT_EQ(world.FindObjectOfType<Base>(), &again);
}

TEST_F(FrameListsTest, FindsByTagFollowTagChanges) {
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    b.SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), &b);
    // a gets the tag after b but is the older object, so it answers first: the order is by
    // creation, not by tagging.
    a.SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    // A new tag has to take the object out of the old tag's index as well as put it in the new
    // one.
    a.SetTag("Other");
    EXPECT_EQ(world.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&b}));
    EXPECT_EQ(world.FindWithTag("Other"), &a);
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

TEST_F(FrameListsTest, FindsByTypeAndTagDoTheSameWorkWhateverTheSceneHolds) {
    world.CreateObject("hero").AddComponent<DerivedA>().gameObject().SetTag("Player");
    auto work = [&] {
        // findSteps is a running count, so the cost of one round of finds is the difference
        // between two readings.
        const std::uint64_t before = world.findSteps();
        EXPECT_NE(world.FindObjectOfType<Base>(), nullptr);
        EXPECT_NE(world.FindWithTag("Player"), nullptr);
        EXPECT_EQ(world.FindObjectsOfType<DerivedB>().size(), 0u);
        return world.findSteps() - before;
    };
    work();  // the first find of a type sorts the types it covers
    const std::uint64_t small = work();
    // None of these matches a type or tag looked up in work, so the step count must stay exactly
    // equal, not merely close.
    for (int i = 0; i < 5000; i++)
        world.CreateObject("filler").AddComponent<Quiet>();
    EXPECT_EQ(work(), small);
}

TEST_F(FrameListsTest, ManySiblingsDestroyedTogetherLeaveTheRestInOrder) {
    GameObject& parent = world.CreateObject("parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; i++)
        kids.push_back(&world.CreateObject("kid" + std::to_string(i), &parent.transform()));
    // Takes the first child, a run in the middle and the last child.
    for (int i : {0, 3, 4, 5, 9})
        world.Destroy(*kids[i]);
    world.Frame(0.02);
    std::vector<std::string> left;
    for (engine::Transform* t : parent.transform().children())
        left.push_back(t->gameObject().name());
    EXPECT_EQ(left, (std::vector<std::string>{"kid1", "kid2", "kid6", "kid7", "kid8"}));
}

// --- the list itself -------------------------------------------------------------------------

struct Item {
    int value;
    // Filled in by Add and handed back to Remove, which finds the entry by it and not by
    // searching.
    std::uint32_t slot = engine::OrderedIndex<Item>::kNone;
};

TEST(OrderedIndexTest, RemovingEveryEntryInAnyOrderCostsLinearMoves) {
    constexpr int kN = 20000;
    for (bool frontFirst : {true, false}) {
        std::vector<Item> items(kN);
        engine::OrderedIndex<Item> list;
        for (int i = 0; i < kN; i++) {
            items[i].value = i;
            list.Add(items[i], {static_cast<std::uint64_t>(i + 1), 0}, items[i].slot);
        }
        for (int i = 0; i < kN; i++)
            list.Remove(items[frontFirst ? i : kN - 1 - i].slot);
        EXPECT_EQ(list.size(), 0u);
        // The bound is 40000 moves for 20000 entries. Shifting the whole tail on every front
        // removal would take 20000 * 19999 / 2, about 200 million.
        EXPECT_LE(list.moves(), 2u * kN) << (frontFirst ? "front first" : "back first");
    }
}

TEST(OrderedIndexTest, AWalkSeesWhatWasThereOnceAndAdditionsJoinAfterIt) {
    std::vector<Item> items(6);
    engine::OrderedIndex<Item> list;
    // Leaves keys 0, 2 and 4 unused, so an entry can be added ahead of the ones already there.
    for (int i : {1, 3, 5}) {
        items[i].value = i;
        list.Add(items[i], {static_cast<std::uint64_t>(i), 0}, items[i].slot);
    }
    std::vector<int> seen;
    list.Walk([&](Item& item) {
        seen.push_back(item.value);
        if (item.value == 1) {
            // Entry 3 is still ahead of the walk, so removing it now means it is not visited.
            list.Remove(items[3].slot);
            items[0].value = 0;
            list.Add(items[0], {0, 0}, items[0].slot);  // before everything: joins after
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 5}));
    seen.clear();
    list.Walk([&](Item& item) { seen.push_back(item.value); });
    // The entry added during the first walk now sits at its sorted place, in front of 1.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 5}));
}

}  // namespace
