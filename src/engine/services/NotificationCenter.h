#pragma once
// The device's local notification centre: channels, scheduled notifications (one-time or
// repeating), the notification the app was opened from, and a callback for notifications that
// arrive while the app runs.
//
// The desktop implementation is ProfileNotificationCenter (kept in the player profile, shown at
// the next start when due), the test double ScriptedNotificationCenter. Main thread only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/time/DateClock.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
    bool lights = false;
    bool vibration = false;
    bool badge = false;
    bool bypassDoNotDisturb = false;
};

struct Notification {
    std::string title;
    std::string text;
    std::string largeIcon;
    Color color = Color::White();
    DateClock::TimePoint fireTime{};
    // Repeats every interval after the first time; none for a one-time notification.
    std::optional<std::chrono::seconds> repeatInterval;
    std::string channelId;
};

struct DeliveredNotification {
    int id = 0;
    Notification notification;
};

class NotificationCenter {
public:
    using Received = std::function<void(const DeliveredNotification&)>;

    virtual ~NotificationCenter() = default;

    // Cancels every scheduled notification of the app and takes away the shown ones.
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification; its id (> 0), or 0 when it was refused (with a log line).
    virtual int SendNotification(const Notification& notification) = 0;
    // The notification the app was opened from in this run, if any.
    virtual std::optional<DeliveredNotification> LastNotificationIntent() const = 0;
    // The callback for notifications arriving while the app runs (replaces the one before;
    // an empty function unsubscribes).
    virtual void SetNotificationReceived(Received received) = 0;
    // Delivers the notifications whose time has come while the app runs (called every frame by
    // the game's notification scheduler). Nothing by default.
    virtual void Poll() {}
    // The notifications that came due while the app was not running, oldest first, for the
    // game to show (on the desktop nobody else shows them). Emptied by CancelAll.
    virtual std::vector<DeliveredNotification> DueAtStart() const { return {}; }

    // The bound centre (not owned), or nullptr: nothing is scheduled then.
    static NotificationCenter* Use(NotificationCenter* service);
    static NotificationCenter* Bound();
};

}  // namespace engine
