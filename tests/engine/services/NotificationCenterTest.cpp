// Local notifications kept in the profile: what is scheduled survives to the next start, where
// the reminders whose time has come are handed back as due (repeating ones moved on past now)
// and the game counts as opened from the latest; arrivals while the game runs; refusals and a
// damaged profile value.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProfileNotificationCenter.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

DateClock::TimePoint At(const char* iso) {
    return *DateClock::ParseIso(iso);
}

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Use(store.get());
        StartAt("2026-12-23T10:00:00");
    }
    void TearDown() override {
        DateClock::Release();
        Prefs::Use(nullptr);
    }
    // A new run of the game at this moment: a fresh world, the clock fixed, a fresh centre.
    ProfileNotificationCenter& StartAt(const char* iso) {
        center.reset();
        world = std::make_unique<World>();
        DateClock::Fix(At(iso));
        center = std::make_unique<ProfileNotificationCenter>();
        center->RegisterChannel({"ch", "Channel", "Generic", 3});
        return *center;
    }
    static Notification Reminder(const char* title, const char* fire,
                                 std::optional<std::chrono::seconds> repeat = std::nullopt) {
        Notification n;
        n.title = title;
        n.text = "Play Game Now";
        n.largeIcon = "icon_1";
        n.color = Color::Green();
        n.fireTime = At(fire);
        n.repeatInterval = repeat;
        n.channelId = "ch";
        return n;
    }

    LogCapture log;
    std::unique_ptr<PrefStore> store = PrefStore::InMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<ProfileNotificationCenter> center;
};

TEST_F(NotificationCenterTest, DueRemindersComeBackAtTheNextStartAndRepeatsMoveOnPastNow) {
    const int once = center->SendNotification(Reminder("Once", "2026-12-23T12:00:00"));
    const int daily = center->SendNotification(Reminder("Daily", "2026-12-23T22:00:00", 24h));
    const int later = center->SendNotification(Reminder("Later", "2027-01-30T00:00:00"));
    ASSERT_GT(once, 0);
    EXPECT_FALSE(center->LastNotificationIntent());
    EXPECT_TRUE(center->DueAtStart().empty());

    // Before anything is due: nothing comes back, everything stays planned.
    StartAt("2026-12-23T11:59:59");
    EXPECT_TRUE(center->DueAtStart().empty());
    EXPECT_FALSE(center->LastNotificationIntent());
    EXPECT_EQ(center->pending().size(), 3u);

    // Three days later: the one-time reminder and the daily one are due, oldest first.
    StartAt("2026-12-26T09:00:00");
    auto due = center->DueAtStart();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, once);
    EXPECT_EQ(due[0].notification.title, "Once");
    EXPECT_EQ(due[1].id, daily);
    EXPECT_EQ(due[0].notification.color, Color::Green());
    ASSERT_TRUE(center->LastNotificationIntent());
    EXPECT_EQ(center->LastNotificationIntent()->id, daily);
    EXPECT_TRUE(log.AnyContaining("came due"));
    ASSERT_EQ(center->pending().size(), 2u);
    EXPECT_EQ(center->pending()[0].id, daily);
    EXPECT_EQ(center->pending()[0].notification.fireTime, At("2026-12-26T22:00:00"));
    EXPECT_EQ(center->pending()[1].id, later);

    // Handed back once: the next start the same day finds nothing due.
    StartAt("2026-12-26T10:00:00");
    EXPECT_TRUE(center->DueAtStart().empty());
    EXPECT_FALSE(center->LastNotificationIntent());

    // A new notification never reuses an id that is still planned.
    EXPECT_GT(center->SendNotification(Reminder("New", "2027-02-01T00:00:00")), later);
}

TEST_F(NotificationCenterTest, CancelAllEmptiesTheScheduleButKeepsTheIntent) {
    center->SendNotification(Reminder("Daily", "2026-12-23T11:00:00", 24h));
    StartAt("2026-12-23T12:00:00");
    ASSERT_EQ(center->DueAtStart().size(), 1u);
    center->CancelAll();
    EXPECT_TRUE(center->DueAtStart().empty());
    EXPECT_TRUE(center->pending().empty());
    EXPECT_TRUE(center->LastNotificationIntent());
    StartAt("2027-06-01T00:00:00");
    EXPECT_TRUE(center->pending().empty());
    EXPECT_TRUE(center->DueAtStart().empty());
}

TEST_F(NotificationCenterTest, RemindersArrivingWhileTheGameRunsGoToTheCallback) {
    center->SendNotification(Reminder("Soon", "2026-12-23T10:00:01"));
    std::vector<int> received;
    center->Poll();  // no callback: stays planned
    center->SetNotificationReceived(
        [&received](const DeliveredNotification& d) { received.push_back(d.id); });
    center->Poll();
    EXPECT_TRUE(received.empty()) << "not yet due";
    for (int i = 0; i < 90; i++)
        world->Frame(1.0 / 60);  // the fixed clock moves 1.5 s
    center->Poll();
    EXPECT_EQ(received, std::vector<int>{1});
    EXPECT_TRUE(center->pending().empty());
    center->Poll();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(NotificationCenterTest, UnknownChannelsAndBadRepeatsAreRefused) {
    Notification n = Reminder("X", "2026-12-24T00:00:00");
    n.channelId = "nope";
    EXPECT_EQ(center->SendNotification(n), 0);
    EXPECT_TRUE(log.AnyContaining("channel \"nope\" is not registered"));
    EXPECT_EQ(center->SendNotification(Reminder("Y", "2026-12-24T00:00:00", 0s)), 0);
    EXPECT_TRUE(log.AnyContaining("repeat interval must be positive"));
    EXPECT_TRUE(center->pending().empty());
    EXPECT_EQ(store->GetString(ProfileNotificationCenter::kPrefKey, "unset"), "unset");
}

TEST_F(NotificationCenterTest, ADamagedProfileValueIsLoggedKeptAsideAndTreatedAsNone) {
    const char* damaged[] = {
        "{not json",
        "{\"id\": 1}",
        "[{\"id\": 1, \"title\": \"T\"}]",
        "[{\"id\": 1, \"title\": \"T\", \"text\": \"B\", \"largeIcon\": \"i\", \"color\": "
        "\"#00ff00ff\", \"fireTime\": 10, \"channel\": \"ch\", \"repeatSeconds\": 0}]",
        "[{\"id\": -4, \"title\": \"T\", \"text\": \"B\", \"largeIcon\": \"i\", \"color\": "
        "\"#00ff00ff\", \"fireTime\": 10, \"channel\": \"ch\"}]",
    };
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        log.Clear();
        store->SetString(ProfileNotificationCenter::kPrefKey, value);
        StartAt("2026-12-23T10:00:00");
        EXPECT_TRUE(center->pending().empty());
        EXPECT_TRUE(center->DueAtStart().empty());
        EXPECT_TRUE(log.AnyContaining("(key \"LocalNotifications\") are damaged"));
        EXPECT_EQ(store->GetString("LocalNotifications.damaged"), value);
        EXPECT_GT(center->SendNotification(Reminder("Ok", "2026-12-24T00:00:00")), 0);
    }
    // What the centre writes, it reads back.
    auto list = nlohmann::json::parse(store->GetString(ProfileNotificationCenter::kPrefKey));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["color"], "#00ff00ff");
    log.Clear();
    StartAt("2026-12-23T10:00:00");
    EXPECT_EQ(center->pending().size(), 1u);
    EXPECT_FALSE(log.AnyContaining("damaged"));
}

}  // namespace
}  // namespace engine
