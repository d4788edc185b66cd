#pragma once
// Test double of the notification centre: records what the game asks for, and lets a test
// script the notification the app was opened from (`intent`) and deliver a notification to the
// received callback (Receive).
#include <optional>
#include <vector>

#include "engine/services/NotificationCenter.h"

namespace engine {

class ScriptedNotificationCenter : public NotificationCenter {
public:
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification) override;
    std::optional<DeliveredNotification> LastNotificationIntent() const override { return intent; }
    void SetNotificationReceived(Received received) override { received_ = std::move(received); }
    std::vector<DeliveredNotification> DueAtStart() const override { return due; }

    // Calls the received callback, as a notification arriving while the app runs; false when
    // nothing is subscribed.
    bool Receive(const DeliveredNotification& notification);
    bool subscribed() const { return static_cast<bool>(received_); }

    std::optional<DeliveredNotification> intent;
    std::vector<DeliveredNotification> due;  // emptied by CancelAll
    int cancelAllCount = 0;
    std::vector<NotificationChannel> channels;
    std::vector<DeliveredNotification> sent;     // every notification sent, in order
    std::vector<DeliveredNotification> pending;  // sent since the last CancelAll

private:
    Received received_;
    int nextId_ = 1;
};

}  // namespace engine
