// The reminder scheduler: each start cancels, registers the channel and plans one daily
// reminder 12 hours ahead; arrivals are logged; opening the game from a reminder is logged and
// the reminder re-planned. Run against the scripted centre and, start after start, against the
// desktop centre kept in the profile with a fixed date clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProfileNotificationCenter.h"
#include "engine/services/ScriptedNotificationCenter.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Text.h"
#include "game/home/ToastMgr.h"
#include "game/localisation/MobileNotificationManager.h"
#include "game/localisation/MobileNotificationManagerIOS.h"

namespace {

using namespace std::chrono_literals;
using engine::DateClock;
using game::MobileNotificationManager;

DateClock::TimePoint At(const char* iso) {
    return *DateClock::ParseIso(iso);
}

// To the second: the fixed clock moves on with the frames run before the scheduler starts.
DateClock::TimePoint Second(DateClock::TimePoint t) {
    return std::chrono::floor<std::chrono::seconds>(t);
}

class NotificationSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Use(store.get()); }
    void TearDown() override {
        engine::NotificationCenter::Use(nullptr);
        DateClock::Release();
        engine::Prefs::Use(nullptr);
    }

    // One run of the game at this moment with this centre: a world with a toast panel and the
    // scheduler, stepped a few frames.
    MobileNotificationManager& StartGame(const char* iso, engine::NotificationCenter* center) {
        world = std::make_unique<engine::World>();
        DateClock::Fix(At(iso));
        engine::NotificationCenter::Use(center);
        auto& panel = world->CreateObject("Toast");
        toastText =
            &world->CreateObject("ToastText", &panel.transform()).AddComponent<engine::Text>();
        panel.SetActive(false);
        auto& toast = world->CreateObject("ToastMgr").AddComponent<game::ToastMgr>();
        toast.toastPanel = &panel;
        toast.text = toastText;
        toast.duration = 0.1f;
        auto& manager =
            world->CreateObject("Notifications").AddComponent<MobileNotificationManager>();
        engine::HeadlessRunner(*world).Step(3);
        return manager;
    }
    // A desktop start: the centre reads the profile at this moment.
    MobileNotificationManager& StartDesktop(const char* iso) {
        world.reset();
        DateClock::Fix(At(iso));
        profile = std::make_unique<engine::ProfileNotificationCenter>();
        return StartGame(iso, profile.get());
    }

    engine::LogCapture log;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    std::unique_ptr<engine::ProfileNotificationCenter> profile;
    std::unique_ptr<engine::World> world;
    engine::Text* toastText = nullptr;
};

TEST_F(NotificationSchedulerTest, EachStartCancelsRegistersTheChannelAndPlansOneDailyReminder) {
    engine::ScriptedNotificationCenter center;
    MobileNotificationManager& manager = StartGame("2026-12-23T10:00:00", &center);
    EXPECT_EQ(center.cancelAllCount, 1);
    ASSERT_EQ(center.channels.size(), 1u);
    const engine::NotificationChannel& ch = center.channels[0];
    EXPECT_EQ(ch.id, "message_channel_id");
    EXPECT_EQ(ch.name, "messagechannel name");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.importance, 3);
    EXPECT_FALSE(ch.lights || ch.vibration || ch.badge || ch.bypassDoNotDisturb);

    ASSERT_EQ(center.sent.size(), 1u);
    const engine::Notification& n = center.sent[0].notification;
    EXPECT_NE(std::find(manager.titleArray.begin(), manager.titleArray.end(), n.title),
              manager.titleArray.end());
    EXPECT_EQ(n.text, "Play Game Now");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.color, engine::Color::Green());
    EXPECT_EQ(Second(n.fireTime), At("2026-12-23T22:00:00"));
    EXPECT_EQ(n.repeatInterval, std::optional<std::chrono::seconds>(24h));
    EXPECT_EQ(n.channelId, "message_channel_id");
    EXPECT_FALSE(log.Has("App was opened with notification!"));

    // Arrivals are logged in the game's format.
    ASSERT_TRUE(center.subscribed());
    center.Receive({42, n});
    EXPECT_TRUE(log.Has("Notification received : 42\n\n Notification received: \n .Title: " +
                        n.title + "\n .Body: Play Game Now\n .Channel: message_channel_id"));

    // The one-time and repeating forms.
    const int once = manager.PushNotification("All lives have been recovered!", "Hearts", 30);
    EXPECT_EQ(center.sent.back().id, once);
    EXPECT_EQ(Second(center.sent.back().notification.fireTime), At("2026-12-23T10:30:00"));
    EXPECT_FALSE(center.sent.back().notification.repeatInterval);
    manager.PushNotification_Span("T", "B", 60, 2);
    EXPECT_EQ(center.sent.back().notification.repeatInterval,
              std::optional<std::chrono::seconds>(2h));

    // Leaving the scene unsubscribes.
    world.reset();
    EXPECT_FALSE(center.subscribed());
}

TEST_F(NotificationSchedulerTest, TheTitleIsDrawnFromAllFour) {
    std::set<std::string> titles;
    engine::Random::Seed(7);
    for (int run = 0; run < 40; run++) {
        engine::ScriptedNotificationCenter center;
        StartGame("2026-12-23T10:00:00", &center);
        titles.insert(center.sent.at(0).notification.title);
        world.reset();
    }
    EXPECT_EQ(titles.size(), 4u);
}

TEST_F(NotificationSchedulerTest, OpenedFromANotificationIsLoggedAndTheReminderRePlanned) {
    engine::ScriptedNotificationCenter center;
    center.intent = engine::DeliveredNotification{3, {}};
    StartGame("2026-12-23T10:00:00", &center);
    EXPECT_EQ(log.Count("App was opened with notification!"), 1);
    EXPECT_EQ(center.cancelAllCount, 1);
    EXPECT_EQ(center.pending.size(), 1u);
}

TEST_F(NotificationSchedulerTest, OnTheDesktopOneReminderIsPendingAndComesBackWhenDue) {
    StartDesktop("2026-12-23T10:00:00");
    ASSERT_EQ(profile->pending().size(), 1u);
    EXPECT_EQ(profile->pending()[0].notification.fireTime, At("2026-12-23T22:00:00"));

    // A player who comes back within 12 hours never sees it: re-planned from this start.
    StartDesktop("2026-12-23T21:00:00");
    ASSERT_EQ(profile->pending().size(), 1u);
    EXPECT_EQ(profile->pending()[0].notification.fireTime, At("2026-12-24T09:00:00"));
    EXPECT_FALSE(log.Has("App was opened with notification!"));
    EXPECT_FALSE(toastText->gameObject().transform().parent()->gameObject().activeSelf());

    // One who stays away two days finds it: shown as a toast, counted as opened from it, and
    // one reminder planned again 12 hours ahead.
    StartDesktop("2026-12-26T08:00:00");
    EXPECT_EQ(log.Count("App was opened with notification!"), 1);
    EXPECT_TRUE(log.AnyContaining("came due"));
    EXPECT_NE(toastText->text.find(" - Play Game Now"), std::string::npos) << toastText->text;
    ASSERT_EQ(profile->pending().size(), 1u);
    EXPECT_EQ(profile->pending()[0].notification.fireTime, At("2026-12-26T20:00:00"));
    EXPECT_EQ(profile->pending()[0].notification.repeatInterval,
              std::optional<std::chrono::seconds>(24h));
}

TEST_F(NotificationSchedulerTest, WithoutACentreNothingHappensAndTheIOSComponentIsInert) {
    StartGame("2026-12-23T10:00:00", nullptr);
    world->CreateObject("iOS").AddComponent<game::MobileNotificationManagerIOS>();
    engine::HeadlessRunner(*world).Step(2);
    EXPECT_TRUE(store->GetString(engine::ProfileNotificationCenter::kPrefKey).empty());
    EXPECT_FALSE(log.AnyContaining("error"));
}

}  // namespace
