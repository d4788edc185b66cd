/*
 * Numbers each sent notification and files it in two lists, of which CancelAll empties only
 * `pending`.
 */
#include "engine/services/ScriptedNotificationCenter.h"

namespace engine {

void ScriptedNotificationCenter::CancelAll() {
    cancelAllCount++;
    pending.clear();
    due.clear();
}

void ScriptedNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    channels.push_back(channel);
}

int ScriptedNotificationCenter::SendNotification(const Notification& notification) {
    // Ids start at 1 and keep rising across CancelAll.
    DeliveredNotification d{nextId_++, notification};
    sent.push_back(d);
    pending.push_back(d);
    return d.id;
}

bool ScriptedNotificationCenter::Receive(const DeliveredNotification& notification) {
    if (!received_) return false;
    // Called through a copy, so the callback can replace or clear the subscription while it runs.
    Received received = received_;
    received(notification);
    return true;
}

}  // namespace engine
