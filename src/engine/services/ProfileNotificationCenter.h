#pragma once
// Local notifications on the desktop, kept in the player profile.
//
// A desktop game is not running when a reminder's time comes, so scheduled notifications are
// kept in the profile (engine::Prefs, key kPrefKey: one JSON list, one object per notification:
// id, title, text, largeIcon, color "#rrggbbaa", fireTime in seconds since 1970 UTC, channel and,
// for a repeating one, repeatSeconds) and looked at when the game next starts:
//
//   - Constructing the centre (once, at start, after the date clock has been fixed by --now)
//     takes out every notification whose fire time has come by DateClock::Now(): a one-time
//     one is removed, a repeating one moves on to its next fire time after now. Those are
//     "due": logged, kept in DueAtStart() (oldest first) for the game to show as toasts, and the
//     game counts as opened from the latest of them (LastNotificationIntent), as a phone app opened
//     by tapping it would.
//   - While the game runs, Poll() hands notifications whose time comes to the received
//     callback (and moves them on the same way); without a callback they stay scheduled.
//
// CancelAll empties the schedule and the due list; the intent stays (the game was opened from
// it). Channels are kept for the session; a notification for a channel that was not
// registered, or with a repeat interval of zero or less, is refused with a warning. A damaged
// profile value is logged, copied to kPrefKey + ".damaged" and treated as no notifications.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/NotificationCenter.h"

namespace engine {

class ProfileNotificationCenter : public NotificationCenter {
public:
    static constexpr std::string_view kPrefKey = "LocalNotifications";

    ProfileNotificationCenter();

    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification) override;
    std::optional<DeliveredNotification> LastNotificationIntent() const override;
    void SetNotificationReceived(Received received) override;
    void Poll() override;

    std::vector<DeliveredNotification> DueAtStart() const override { return due_; }
    // The scheduled notifications, by id.
    const std::vector<DeliveredNotification>& pending() const { return pending_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

private:
    void Load();
    void Save();
    // Takes the notifications due at `now` out of the schedule (repeating ones move on).
    std::vector<DeliveredNotification> TakeDue(DateClock::TimePoint now);

    std::vector<DeliveredNotification> pending_;
    std::vector<DeliveredNotification> due_;
    std::vector<NotificationChannel> channels_;
    std::optional<DeliveredNotification> intent_;
    Received received_;
    int nextId_ = 1;
};

}  // namespace engine
