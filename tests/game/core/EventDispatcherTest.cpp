// The event bus: delivery order, identity, failures, changes during a post, nesting.
#include "game/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/EventDispatcherExtension.h"

namespace {

using engine::Component;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using game::EventDispatcher;
using game::EventID;

// Checks the static event table through probe components that write their label into this shared
// list, so one comparison shows who was called and in what order. A test registers handlers, posts
// an event and compares the list, the listener counts and the captured log. Handlers can carry an
// extra action, which is how the tests register, remove, clear or post again in the middle of a
// delivery. Both the list and the table outlive a single test, so the fixture empties them. The
// last tests cover the event numbers and the component helpers that register on enable and post
// with themselves as sender.
std::vector<std::string> gCalls;

// A listener whose handlers record what they saw; `extra` lets a test make a handler do more.
class Probe : public Component {
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    std::string label;
    std::function<void()> extra;
    Component* lastSender = nullptr;
    std::any lastParam;

    // The label is written before `extra` runs. Calls caused by a nested post therefore come after
    // the handler that made it, and the list reads in order of entry.
    void On(Component* sender, const std::any& param) {
        gCalls.push_back(label);
        lastSender = sender;
        lastParam = param;
        if (extra) extra();
    }
    // A second operation on the same object, needed to show that a registration is known by
    // listener and operation together.
    void Other(Component*, const std::any&) { gCalls.push_back(label + ".Other"); }
    // Leaves its mark before throwing, so a test can tell a handler that ran and failed from one
    // that was not called.
    void Throws(Component*, const std::any&) {
        gCalls.push_back(label + ".Throws");
        throw std::runtime_error("boom");
    }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDispatcher::ClearAllListener();
        gCalls.clear();
    }
    // Runs before the fixture's members are destroyed, so the table lets go of the probes while
    // the world that owns them still exists.
    void TearDown() override { EventDispatcher::ClearAllListener(); }

    // The world owns the probe; the reference is good until its object is destroyed.
    Probe& MakeProbe(const std::string& label) {
        return world.CreateObject(label).AddComponent<Probe>(label);
    }
    // Posts with a null sender, for tests in which the sender does not matter.
    static void Post(EventID id, const std::any& param = {}) {
        EventDispatcher::PostEvent(nullptr, id, param);
    }

    World world;
    LogCapture log;
};

// The probe listens to another event, so the warning is about Victory having no handler and not
// about an empty table.
TEST_F(EventDispatcherTest, PostWithNoListenerOnlyWarns) {
    Probe& other = MakeProbe("other");
    EventDispatcher::RegisterListener(&other, EventID::UpdateCoin, &Probe::On);

    Post(EventID::Victory, 3);

    EXPECT_TRUE(gCalls.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "PostEvent, event : Victory, no listener for this event"));
    EXPECT_FALSE(EventDispatcher::HasListener(EventID::Victory));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateCoin), 1);

    // An event whose last handler went counts as having none.
    EventDispatcher::RemoveListener(&other, EventID::UpdateCoin, &Probe::On);
    Post(EventID::UpdateCoin);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "PostEvent, event : UpdateCoin, no listener for this event"));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(EventDispatcherTest, DeliversInRegistrationOrderWithSenderAndParam) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    EventDispatcher::RegisterListener(&b, EventID::UpdateShopSkin, &Probe::On);
    EventDispatcher::RegisterListener(&a, EventID::UpdateShopSkin, &Probe::On);
    EventDispatcher::RegisterListener(&c, EventID::UpdateShopSkin, &Probe::On);

    // The parameter is wrapped as a std::string because any_cast needs the exact type. A bare
    // literal would be stored as const char* and the cast below would throw.
    EventDispatcher::PostEvent(&c, EventID::UpdateShopSkin, std::string("skin 4"));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(a.lastSender, &c);
    EXPECT_EQ(std::any_cast<std::string>(a.lastParam), "skin 4");

    // The probe's earlier parameter is overwritten by an empty one, so a post without a parameter
    // can be told from one that repeats the last value.
    Post(EventID::UpdateShopSkin);  // no parameter
    EXPECT_FALSE(b.lastParam.has_value());
    EXPECT_EQ(b.lastSender, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Registering the same pair twice is not merged: the handler is called twice per post, and it
// takes two removals to be rid of it.
TEST_F(EventDispatcherTest, IdentityIsListenerAndOperation) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    EventDispatcher::RegisterListener(&a, EventID::PlayerDead, &Probe::On);
    EventDispatcher::RegisterListener(&a, EventID::PlayerDead, &Probe::On);
    EventDispatcher::RegisterListener(&a, EventID::PlayerDead, &Probe::Other);
    EventDispatcher::RegisterListener(&b, EventID::PlayerDead, &Probe::On);
    Post(EventID::PlayerDead);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "a", "a.Other", "b"}));

    // Removing once leaves the other registration of the same pair; others are untouched.
    gCalls.clear();
    EventDispatcher::RemoveListener(&a, EventID::PlayerDead, &Probe::On);
    Post(EventID::PlayerDead);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "a.Other", "b"}));

    // Pairs that are not registered: silently nothing.
    EventDispatcher::RemoveListener(&b, EventID::PlayerDead, &Probe::Other);
    EventDispatcher::RemoveListener(&a, EventID::PlayerDead, &Probe::Throws);
    // Four registrations less the one removed above. The two removals of unknown pairs changed
    // nothing, and they stay silent because the event still has handlers.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::PlayerDead), 3);
    EXPECT_TRUE(log.lines().empty());
}

// The counterpart to the silent case above: here the event has no handlers at all, and the removal
// is logged as a warning.
TEST_F(EventDispatcherTest, RemoveFromEventWithoutListWarns) {
    Probe& a = MakeProbe("a");
    EventDispatcher::RemoveListener(&a, EventID::RevivePlayer, &Probe::On);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "RemoveListener, event : RevivePlayer, no listener found"));
}

// A post serves only the handlers that were there when it began. Otherwise a handler that
// registers another on each call could keep a single post going without end.
TEST_F(EventDispatcherTest, HandlerRegisteredDuringPostWaitsForNextPost) {
    Probe& a = MakeProbe("a");
    Probe& late = MakeProbe("late");
    a.extra = [&] { EventDispatcher::RegisterListener(&late, EventID::Victory, &Probe::On); };
    EventDispatcher::RegisterListener(&a, EventID::Victory, &Probe::On);

    Post(EventID::Victory);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a"}));
    gCalls.clear();
    // An empty function makes the probe skip its extra step, so the second post does not register
    // `late` once more.
    a.extra = nullptr;
    Post(EventID::Victory);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventDispatcherTest, ThrowingHandlerIsDroppedAndOthersStillReceive) {
    Probe& a = MakeProbe("a");
    Probe& bad = MakeProbe("bad");
    Probe& c = MakeProbe("c");
    EventDispatcher::RegisterListener(&a, EventID::UpdateCoin, &Probe::On);
    EventDispatcher::RegisterListener(&bad, EventID::UpdateCoin, &Probe::Throws);
    EventDispatcher::RegisterListener(&c, EventID::UpdateCoin, &Probe::On);

    Post(EventID::UpdateCoin);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "bad.Throws", "c"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error when PostEvent : UpdateCoin, message : boom"));
    // Three were registered and the one that threw was removed by the post itself. The handler
    // behind it was still served in that same post.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateCoin), 2);

    gCalls.clear();
    Post(EventID::UpdateCoin);
    Post(EventID::UpdateCoin);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "c", "a", "c"}));
    // The event was posted three times, but the error appears once, as the failing handler was
    // gone after the first.
    EXPECT_EQ(log.Count("Error when PostEvent : UpdateCoin, message : boom"), 1);
}

// When each handler of an event has thrown, the event ends up as if nobody had registered, and the
// next post gives the usual warning. An exception that is not a std::exception has no text to
// show, so it is logged as unknown.
TEST_F(EventDispatcherTest, SoleThrowingHandlerTakesTheEventOutOfTheTable) {
    Probe& bad = MakeProbe("bad");
    EventDispatcher::RegisterListener(&bad, EventID::SetSound, &Probe::Throws);
    // A callable that throws something that is not a std::exception.
    EventDispatcher::RegisterListener(nullptr, EventID::SetSound, 7,
                                      [](Component*, const std::any&) { throw 42; });
    Post(EventID::SetSound);
    EXPECT_TRUE(log.Has("Error when PostEvent : SetSound, message : boom"));
    EXPECT_TRUE(log.Has("Error when PostEvent : SetSound, message : unknown exception"));
    EXPECT_FALSE(EventDispatcher::HasListener(EventID::SetSound));
    Post(EventID::SetSound);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "PostEvent, event : SetSound, no listener for this event"));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"bad.Throws"}));
}

// Removing handlers during a post never makes another handler miss it or get it twice;
// handlers removed before being reached are not called.
TEST_F(EventDispatcherTest, RemovalsDuringPostSkipOnlyTheRemoved) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    Probe& d = MakeProbe("d");
    for (Probe* p : {&a, &b, &c, &d})
        EventDispatcher::RegisterListener(p, EventID::PauseGame, &Probe::On);
    // a removes itself (one-shot), b removes c (not yet reached).
    a.extra = [&] { EventDispatcher::RemoveListener(&a, EventID::PauseGame, &Probe::On); };
    b.extra = [&] { EventDispatcher::RemoveListener(&c, EventID::PauseGame, &Probe::On); };

    // Four handlers stand in the list while it shrinks. If the walk simply counted positions, the
    // removal of a at position 0 would move b there and the step to position 1 would miss it. The
    // expected calls a, b, d show that this does not happen.
    Post(EventID::PauseGame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::PauseGame), 2);

    gCalls.clear();
    b.extra = nullptr;
    Post(EventID::PauseGame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b", "d"}));
}

// The handler registered after the clear belongs to the same event but waits for the next post,
// and b is not reached although it was in the list when the post began.
TEST_F(EventDispatcherTest, ClearDuringPostStopsTheRest) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    EventDispatcher::RegisterListener(&a, EventID::ContinueGame, &Probe::On);
    EventDispatcher::RegisterListener(&b, EventID::ContinueGame, &Probe::On);
    a.extra = [&] {
        EventDispatcher::ClearAllListener();
        EventDispatcher::RegisterListener(&a, EventID::ContinueGame, &Probe::Other);
    };
    Post(EventID::ContinueGame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a"}));
    // Only the handler added after the clear is counted; the end of the interrupted post has not
    // put the old ones back.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ContinueGame), 1);
    gCalls.clear();
    Post(EventID::ContinueGame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Other"}));
}

TEST_F(EventDispatcherTest, NestedPostsAreDeliveredAtOnceDepthFirst) {
    Probe& coin1 = MakeProbe("coin1");
    Probe& coin2 = MakeProbe("coin2");
    Probe& skin = MakeProbe("skin");
    EventDispatcher::RegisterListener(&coin1, EventID::UpdateCoin, &Probe::On);
    EventDispatcher::RegisterListener(&coin2, EventID::UpdateCoin, &Probe::On);
    EventDispatcher::RegisterListener(&skin, EventID::UpdateShopSkin, &Probe::On);
    // Limits the repeat to one, as coin1 would otherwise post its own event for ever. The outer
    // call of coin1 reaches skin and then starts the inner post, which gives coin1, skin and
    // coin2; only then does the outer walk go on to its own coin2.
    int depth = 0;
    coin1.extra = [&] {
        Post(EventID::UpdateShopSkin);
        // The same event again, once: its own walk, while the outer one is paused.
        if (depth++ == 0) Post(EventID::UpdateCoin);
    };
    Post(EventID::UpdateCoin);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"coin1", "skin", "coin1", "skin", "coin2", "coin2"}));
}

TEST_F(EventDispatcherTest, DestroyedListenerIsSkipped) {
    Probe& a = MakeProbe("a");
    Probe& gone = MakeProbe("gone");
    // The probe to be destroyed is registered first, so the test also shows that skipping it does
    // not end the walk before a is served.
    EventDispatcher::RegisterListener(&gone, EventID::RevivePlayer, &Probe::On);
    EventDispatcher::RegisterListener(&a, EventID::RevivePlayer, &Probe::On);
    world.Destroy(gone.gameObject());
    world.Frame(1.0 / 60);  // the destroy happens at the end of the frame

    // Nothing is logged: a vanished listener counts neither as a failed handler nor as a missing
    // one.
    Post(EventID::RevivePlayer);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.lines().empty());
}

// Two lambdas cannot be compared, so the caller gives a number that stands for the operation. The
// number counts only together with the listener: 1 is used here for a, for b and for no listener,
// as three separate entries.
TEST_F(EventDispatcherTest, CallablesAreIdentifiedByListenerAndKey) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    // The text is captured by value, so the callable stays valid after `record` has returned.
    auto record = [](std::string s) {
        return [s](Component*, const std::any&) { gCalls.push_back(s); };
    };
    EventDispatcher::RegisterListener(&a, EventID::BannerShowing, 1, record("a1"));
    EventDispatcher::RegisterListener(&a, EventID::BannerShowing, 2, record("a2"));
    EventDispatcher::RegisterListener(&b, EventID::BannerShowing, 1, record("b1"));
    EventDispatcher::RegisterListener(nullptr, EventID::BannerShowing, 1, record("free1"));

    EventDispatcher::RemoveListener(&a, EventID::BannerShowing, 1);
    // Null is a listener value like the others: this removes the entry made without a listener and
    // leaves b's entry with the same number alone.
    EventDispatcher::RemoveListener(nullptr, EventID::BannerShowing, 1);
    EventDispatcher::RemoveListener(&b, EventID::BannerShowing, 3);  // not registered
    Post(EventID::BannerShowing);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a2", "b1"}));
}

// A cast can produce a number that no event has. Both registering and posting check for it and log
// an error, so the handler is not stored and not called.
TEST_F(EventDispatcherTest, EventNumberOutsideTheGameIsRefused) {
    EventID bogus = static_cast<EventID>(9);
    Probe& a = MakeProbe("a");
    EventDispatcher::RegisterListener(&a, bogus, &Probe::On);
    Post(bogus);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "RegisterListener, event number 9 is not an event of the game; ignored"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "PostEvent, event number 9 is not an event of the game; ignored"));
}

TEST(EventIDTest, NamesAndNumbers) {
    struct Case {
        EventID id;
        int number;
        const char* name;
    };
    // Pins a selection of the numbers, so that inserting an event or closing a gap between them
    // does not shift the rest unnoticed.
    const Case cases[] = {
        {EventID::UpdateData, 0, "UpdateData"},
        {EventID::Victory, 1, "Victory"},
        {EventID::RevivePlayer, 7, "RevivePlayer"},
        {EventID::UpdateMagnetTime, 11, "UpdateMagnetTime"},
        {EventID::UpdateStickClashModeEnemyLevel, 15, "UpdateStickClashModeEnemyLevel"},
        {EventID::StickClashModeWinStep, 17, "StickClashModeWinStep"},
        {EventID::SetSound, 25, "SetSound"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.number) << c.name;
        EXPECT_EQ(game::ToString(c.id), c.name);
    }
    // 16 lies in a gap between two named events. A number without a name is printed as the number
    // itself.
    EXPECT_EQ(game::ToString(static_cast<EventID>(16)), "EventID(16)");
}

// --- the component-side operations ------------------------------------------------------------

class HudBase : public Component {
public:
    int deaths = 0;
    Component* sender = nullptr;
    // Lives in the base class so that the derived Hud registers a handler it has only inherited.
    void OnPlayerDead(Component* s, const std::any&) {
        deaths++;
        sender = s;
    }
};

class Hud : public HudBase, public game::EventDispatcherExtension<Hud> {
protected:
    // The inherited handler has the type of a HudBase member pointer although it is written as
    // &Hud::OnPlayerDead, so the helper has to accept operations of a base class too.
    void OnEnable() override { RegisterListener(EventID::PlayerDead, &Hud::OnPlayerDead); }
    // Has to name the same event and operation as OnEnable, since that pair is what finds the
    // entry to remove.
    void OnDisable() override { RemoveListener(EventID::PlayerDead, &Hud::OnPlayerDead); }
};

class Character : public Component, public game::EventDispatcherExtension<Character> {
public:
    // No sender is passed: the helper supplies the component itself, which the test reads back
    // from the hud.
    void Die() { PostEvent(EventID::PlayerDead, 1); }
};

TEST_F(EventDispatcherTest, ComponentsRegisterWhenEnabledAndPostAsSender) {
    // No frame is run before the first death is posted, so the hud has to be enabled, and
    // registered, as soon as it is added.
    Hud& hud = world.CreateObject("hud").AddComponent<Hud>();
    Character& fire = world.CreateObject("fire").AddComponent<Character>();
    fire.Die();
    EXPECT_EQ(hud.deaths, 1);
    EXPECT_EQ(hud.sender, &fire);

    hud.SetEnabled(false);  // removes the handler (inherited from the base class)
    EXPECT_FALSE(EventDispatcher::HasListener(EventID::PlayerDead));
    // With its only handler gone the event has no listener left, so this post leaves the count at
    // 1 and just warns.
    fire.Die();
    EXPECT_EQ(hud.deaths, 1);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "PostEvent, event : PlayerDead, no listener for this event"));
}

}  // namespace
