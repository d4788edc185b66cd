/*
 * Keeps the process-wide notification centre pointer; Use returns the one it replaces, so a caller
 * can put that back.
 */
#include "engine/services/NotificationCenter.h"

namespace engine {
namespace {
NotificationCenter* gNotificationCenter = nullptr;
}

NotificationCenter* NotificationCenter::Use(NotificationCenter* service) {
    NotificationCenter* before = gNotificationCenter;
    gNotificationCenter = service;
    return before;
}

NotificationCenter* NotificationCenter::Bound() {
    return gNotificationCenter;
}

}  // namespace engine
