// The singleton base: finding, creating, duplicates, and scene changes.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/TransitionFX.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;

// Counts its own Awake calls and carries a scene label, so a test can tell which of several
// instances it got and whether that one was woken.
class FakeManager : public game::Singleton<FakeManager> {
public:
    int awoken = 0;
    std::string scene;

protected:
    void Awake() override { awoken++; }
};

class SingletonTest : public ::testing::Test {
protected:
    World world;
    LogCapture log;
};

// With no instance present, Instance reports an error but still returns a usable object: it
// creates one named after the type and wakes it before returning.
TEST_F(SingletonTest, InstanceWithNoneLogsAndCreatesOne) {
    FakeManager& m = FakeManager::Instance();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "FakeManageris nothing"));
    EXPECT_EQ(m.gameObject().name(), "FakeManager");
    EXPECT_EQ(m.awoken, 1);
    EXPECT_EQ(world.objects().size(), 1u);

    // The second call finds the instance just made, so neither the log nor the object list grows.
    EXPECT_EQ(&FakeManager::Instance(), &m);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(game::TransitionFX::TypeName(), "TransitionFX");  // namespace dropped
}

// The duplicate is dropped while it is being added, in the order of creation: the first stays, the
// second loses its component. Nothing is logged, as each scene may bring its own copy.
TEST_F(SingletonTest, SecondInSceneRemovesItselfAtCreation) {
    world.scenes().Add(0, "Level", [](World& w) {
        w.CreateObject("first").AddComponent<FakeManager>();
        w.CreateObject("second").AddComponent<FakeManager>();
    });
    world.LoadSceneNow(0);
    GameObject* first = world.Find("first");
    GameObject* second = world.Find("second");
    ASSERT_TRUE(first && second);
    FakeManager* kept = first->GetComponent<FakeManager>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&FakeManager::Instance(), kept);
    EXPECT_EQ(kept->awoken, 1);
    EXPECT_EQ(second->GetComponent<FakeManager>(), nullptr);  // gone at once, never awoken
    // A destroy that had been requested for the whole object would have taken effect after this
    // frame; finding it alive shows that just the component went.
    world.Frame(1.0 / 60);
    EXPECT_TRUE(second->alive());  // the object stays
    EXPECT_TRUE(second->components().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, AfterSceneLoadInstanceIsTheNewScenes) {
    auto build = [](const char* scene) {
        // Returns a scene builder that labels its manager, so the instance found later names the
        // scene it came from.
        return
            [scene](World& w) { w.CreateObject("gm").AddComponent<FakeManager>().scene = scene; };
    };
    world.scenes().Add(0, "Home", build("home"));
    world.scenes().Add(1, "Level", build("level"));
    world.LoadSceneNow(0);
    // Asking here makes the home scene's manager the known instance, so the load has something
    // stale to replace.
    EXPECT_EQ(FakeManager::Instance().scene, "home");
    world.LoadScene(1);
    // LoadScene needs this frame to take place, whereas LoadSceneNow above has its effect at once.
    world.Frame(1.0 / 60);
    EXPECT_EQ(FakeManager::Instance().scene, "level");
    EXPECT_TRUE(log.lines().empty());
}

// Destroy leaves the object in the world until the frame runs. In between, Instance must already
// pass over it, or a replacement would remove itself and nothing would be left after the frame.
TEST_F(SingletonTest, InstanceWhoseDestroyWasRequestedCountsAsEmpty) {
    FakeManager& old = world.CreateObject("old").AddComponent<FakeManager>();
    EXPECT_EQ(&FakeManager::Instance(), &old);
    world.Destroy(old.gameObject());
    // A replacement built in the same frame is not taken for a duplicate.
    FakeManager& fresh = world.CreateObject("fresh").AddComponent<FakeManager>();
    EXPECT_EQ(&FakeManager::Instance(), &fresh);
    // The old object really goes in this frame, and its going must not clear the entry that now
    // belongs to the new one.
    world.Frame(1.0 / 60);
    EXPECT_EQ(&FakeManager::Instance(), &fresh);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, InactiveAtCreationIsNotReplaced) {
    world.scenes().Add(0, "Home", [](World& w) {
        GameObject& panel = w.CreateObject("panel");
        panel.SetActive(false);
        panel.AddComponent<FakeManager>();
    });
    world.LoadSceneNow(0);
    // Searches the whole object list, since the panel is inactive at this point.
    GameObject* panel = nullptr;
    for (const auto& o : world.objects())
        if (o->name() == "panel") panel = o.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<FakeManager>(), nullptr);
    EXPECT_EQ(world.objects().size(), 1u);  // no empty stand-in was made
    EXPECT_TRUE(log.lines().empty());

    // Activation brings the delayed Awake, once, and Instance then gives the panel's own component
    // without an error.
    panel->SetActive(true);
    EXPECT_EQ(&FakeManager::Instance(), panel->GetComponent<FakeManager>());
    EXPECT_EQ(FakeManager::Instance().awoken, 1);
}

}  // namespace
