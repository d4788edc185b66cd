// Lifecycle order, activation, deferred destroy and references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// Pins down when a World calls its components and when objects really go away. Recorder components
// write "label.Call" strings into gCalls, and the tests compare that log with the expected
// sequence after creating, enabling, activating or destroying things and stepping frames by hand.
// Ref objects show whether a target still exists. Frames of 0.02 s include one fixed step and
// frames of 0.0 s include none, which is why FixedUpdate appears in some expected lists and not in
// others.
std::vector<std::string> gCalls;

// Logs its lifecycle calls under a label, so one log can show the order of calls across several
// components.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    std::string label_;

protected:
    void Awake() override { gCalls.push_back(label_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(label_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(label_ + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(label_ + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(label_ + ".Update"); }
    void LateUpdate() override { gCalls.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label_ + ".OnDestroy"); }
};

// Reads a sibling in Awake: only works when the whole batch exists before Awake runs.
class SeesSibling : public Component {
public:
    bool sawSibling = false;

protected:
    void Awake() override { sawSibling = world().Find("sibling") != nullptr; }
};

class LifecycleTest : public ::testing::Test {
protected:
    // gCalls outlives the fixture, so entries left by an earlier test have to go; the World is new
    // for each test.
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(LifecycleTest, CallsArriveInFrameOrder) {
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    world.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    gCalls.clear();
    // Destroying between frames does not cut the next frame short: Update and LateUpdate still
    // run, then OnDisable and OnDestroy at its end.
    world.Destroy(o);
    world.Frame(0.0);  // no fixed step at zero time
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, BatchBuildAwakesAfterEverythingExists) {
    // Until EndBuild, objects and components are created but their Awake calls are held back.
    world.BeginBuild();
    GameObject& first = world.CreateObject("first");
    // Added before "sibling" is created, so an Awake run straight away would not find it and
    // sawSibling would stay false.
    auto& probe = first.AddComponent<SeesSibling>();
    first.AddComponent<Recorder>("r");
    world.CreateObject("sibling");
    EXPECT_TRUE(gCalls.empty());
    world.EndBuild();
    EXPECT_TRUE(probe.sawSibling);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallsUntilActivated) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    // Must come before AddComponent: on an active object the Awake would run at once.
    parent.SetActive(false);
    child.AddComponent<Recorder>("c");
    world.Frame(0.02);
    EXPECT_TRUE(gCalls.empty()) << "no Awake on an inactive object";
    EXPECT_FALSE(child.activeInHierarchy());
    // Activating the parent reaches the child's component immediately, without a frame in between.
    parent.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gCalls.clear();
    parent.SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    gCalls.clear();
    world.Frame(0.02);
    EXPECT_TRUE(gCalls.empty());
    // Awake is not repeated on the second activation. Start does appear, because no frame ran
    // during the first active spell.
    parent.SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.FixedUpdate",
                                                "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameCallsAndStartsWhenEnabled) {
    GameObject& o = world.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    // Awake and OnEnable already ran in AddComponent; clearing the log afterwards leaves only what
    // the frame itself does.
    r.SetEnabled(false);
    gCalls.clear();
    world.Frame(0.02);
    EXPECT_TRUE(gCalls.empty());
    r.SetEnabled(true);
    world.Frame(0.0);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    auto& comp = child.AddComponent<Recorder>("c");
    // One reference each to the destroyed object, to its child and to a component on the child, to
    // show that all three empty together.
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Recorder> compRef(&comp);

    // Destroyed from inside an Update: the object lives to the end of that frame.
    struct Destroyer : Component {
        Ref<GameObject> target;
        bool sawTargetAfterDestroy = false;
        void Update() override {
            // The reference empties once its target is gone, so any later Update has nothing to
            // destroy.
            if (!target) return;
            world().Destroy(*target);
            // Sampled right after the Destroy call, to prove that the target outlives the call
            // itself.
            sawTargetAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& d = world.CreateObject("destroyer").AddComponent<Destroyer>();
    d.target = parentRef;
    world.Frame(0.0);
    EXPECT_TRUE(d.sawTargetAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_EQ(gCalls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    GameObject& o = world.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    Ref<Recorder> ref(&r);
    // Only the component is marked: GetComponent stops finding it at once, but the Ref stays
    // filled until the frame ends.
    world.Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
    world.Frame(0.0);
    EXPECT_FALSE(ref);
    EXPECT_NE(world.Find("o"), nullptr);
    EXPECT_TRUE(o.components().empty());
}

TEST_F(LifecycleTest, TimedDestroyFollowsGameTime) {
    GameObject& o = world.CreateObject("o");
    Ref<GameObject> ref(&o);
    world.Destroy(o, 0.5);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; i++)
        world.Frame(1.0 / 60);
    EXPECT_TRUE(ref);
    world.time().timeScale = 0.0f;
    // Two seconds of unscaled time, four times the delay, pass while game time stands still.
    for (int i = 0; i < 120; i++)
        world.Frame(1.0 / 60);
    EXPECT_TRUE(ref) << "frozen time does not run out the delay";
    world.time().timeScale = 1.0f;
    // The 30th frame lands on 0.5 s, where rounding could go either way; the 31st, at about 0.517
    // s, is clearly past it.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Without this flag the second frame would spawn another Recorder and add its Awake
            // and OnEnable to the log.
            if (spawned) return;
            spawned = true;
            world().CreateObject("new").AddComponent<Recorder>("n");
        }
    };
    world.CreateObject("s").AddComponent<Spawner>();
    world.Frame(0.0);
    // Awake and OnEnable run at creation, but the new component takes no further part in this
    // frame, not even its LateUpdate.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    gCalls.clear();
    world.Frame(0.0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsByNameTagAndTypeSkipInactiveObjects) {
    GameObject& a = world.CreateObject("a");
    a.SetTag("Player");
    a.AddComponent<Recorder>("a");
    GameObject& b = world.CreateObject("b");
    b.SetTag("Player");
    b.AddComponent<Recorder>("b");
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->label_, "a");
    // Deactivating a must hide it from lookup by name, by tag and by type alike, leaving b as the
    // answer.
    a.SetActive(false);
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), &b);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyObjectsThatSurviveLoads) {
    int built = 0;
    // The builder runs when the scene is loaded, not when it is added; built counts those runs.
    world.scenes().Add(0, "first", [&](World& w) {
        built++;
        w.CreateObject("scenery").AddComponent<Recorder>("scenery");
    });
    world.scenes().Add(1, "second", [&](World& w) {
        built++;
        w.CreateObject("other");
    });
    // Builds the scene before returning, so "scenery" can be looked up without stepping a frame.
    ASSERT_TRUE(world.LoadSceneNow(0));
    GameObject& keeper = world.CreateObject("keeper");
    GameObject& keeperChild = world.CreateObject("keeperChild", &keeper.transform());
    // The mark is put on the child, yet the parent has to survive too.
    world.DontDestroyOnLoad(keeperChild);  // keeps its whole hierarchy
    Ref<GameObject> scenery(world.Find("scenery"));

    // True means the request was accepted; the switch itself happens in the Frame call below.
    EXPECT_TRUE(world.LoadScene(1));
    EXPECT_TRUE(scenery) << "the load waits for the end of the frame";
    world.Frame(0.0);
    EXPECT_FALSE(scenery);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("keeperChild"), nullptr);
    EXPECT_NE(world.Find("other"), nullptr);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.activeSceneName(), "second");
    EXPECT_EQ(built, 2);
    // Only indexes 0 and 1 were added, so an unknown index or name is refused with false.
    EXPECT_FALSE(world.LoadScene(7));
    EXPECT_FALSE(world.LoadScene("missing"));
}

TEST(WorldSystemsTest, ASystemThatRemovesItselfDoesNotSkipTheNextOne) {
    World world;
    std::vector<std::string> ran;
    // Declared ahead of the system because the lambda captures it by reference: the id is assigned
    // when AddSystem returns, before the first frame reads it.
    int first = 0;
    first = world.AddSystem(engine::FramePhase::Animation, [&] {
        ran.push_back("first");
        world.RemoveSystem(first);
    });
    world.AddSystem(engine::FramePhase::Animation, [&] { ran.push_back("second"); });
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    // "second" runs in the same frame in which "first" removes itself, and "first" is gone from
    // the next one.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
}

// A plain TEST, so no fixture World lives beside these two and the final null check depends on
// them alone.
TEST(WorldSystemsTest, AWorldReplacedBeforeItEndsLeavesTheNewOneCurrent) {
    auto first = std::make_unique<World>();
    // The newer World becomes the current one while the older is still alive.
    auto second = std::make_unique<World>();
    // Ending the older World must not clear the current pointer, which already belongs to the
    // second.
    first.reset();  // the older world ends first
    EXPECT_EQ(&World::Current(), second.get());
    second->CreateObject("still works");
    second->Frame(1.0f / 60.0f);
    second.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

}  // namespace
