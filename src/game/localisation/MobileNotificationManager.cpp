/*
 * Plans the repeating reminder through the bound NotificationCenter and replays notifications that
 * came due earlier as toasts. Start collects the due ones, clears the device's list, then plans
 * anew and subscribes. Update polls the center and starts the toasts, and each closing toast hands
 * the remaining ones back to Update. OnDestroy takes the subscription back.
 */
#include "game/localisation/MobileNotificationManager.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Translator.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/DateClock.h"
#include "game/home/ToastMgr.h"

namespace game {
namespace {

engine::Notification Reminder(const std::string& title, const std::string& text, int minutes) {
    engine::Notification n;
    n.title = title;
    n.text = text;
    n.largeIcon = MobileNotificationManager::kLargeIcon;
    n.color = engine::Color::Green();
    // The delay becomes a fixed point in time here, so it counts from this call and not from when
    // the center receives the notification.
    n.fireTime = engine::DateClock::Now() + std::chrono::minutes(minutes);
    n.channelId = MobileNotificationManager::kChannelId;
    return n;
}

}  // namespace

int MobileNotificationManager::PushNotification(const std::string& title, const std::string& text,
                                                int minutes) {
    engine::NotificationCenter* center = engine::NotificationCenter::Bound();
    // 0 stands for "nothing planned", so callers need no check of their own for a missing center.
    if (!center) return 0;
    return center->SendNotification(Reminder(title, text, minutes));
}

int MobileNotificationManager::PushNotification_Span(const std::string& title,
                                                     const std::string& text, int minutes,
                                                     int hours) {
    engine::NotificationCenter* center = engine::NotificationCenter::Bound();
    if (!center) return 0;
    engine::Notification n = Reminder(title, text, minutes);
    n.repeatInterval = std::chrono::hours(hours);
    return center->SendNotification(n);
}

std::string MobileNotificationManager::ReceivedLine(const engine::DeliveredNotification& received) {
    const engine::Notification& n = received.notification;
    return "Notification received : " + std::to_string(received.id) + "\n" +
           "\n Notification received: " + "\n .Title: " + n.title + "\n .Body: " + n.text +
           "\n .Channel: " + n.channelId;
}

void MobileNotificationManager::Start() {
    engine::NotificationCenter* center = engine::NotificationCenter::Bound();
    // Without a center subscribed_ stays false, so Update does not poll even if one is bound
    // later.
    if (!center) return;
    // Shown (as toasts) before they are taken away with the rest.
    dueToShow_ = center->DueAtStart();

    // Must come before the new reminder is planned, or that reminder would be cancelled as well.
    center->CancelAll();
    // Registered ahead of the reminder because Reminder() puts this channel's id into the
    // notification.
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = kChannelName;
    channel.description = engine::Translator::Translate(kChannelDescription);
    channel.importance = kChannelImportance;
    center->RegisterChannel(channel);

    if (titleArray.empty()) {
        engine::Log::Warning("MobileNotificationManager: no titles; no reminder planned");
    } else {
        // pick is used as an index, so it must stay below the size: with the four default titles
        // the call is Range(0, 4) and the valid picks are 0 to 3. An empty list has no valid pick,
        // hence the branch above.
        const int pick = engine::Random::Range(0, static_cast<int>(titleArray.size()));
        PushNotification_Span(
            engine::Translator::Translate(titleArray[static_cast<std::size_t>(pick)]),
            engine::Translator::Translate(kReminderText), kReminderMinutes, kReminderRepeatHours);
    }

    // The handler captures nothing and calls a static method, so it does not depend on this
    // object's lifetime.
    center->SetNotificationReceived([](const engine::DeliveredNotification& received) {
        engine::Log::Info(ReceivedLine(received));
    });
    subscribed_ = true;

    if (center->LastNotificationIntent()) engine::Log::Info("App was opened with notification!");
}

void MobileNotificationManager::Update() {
    engine::NotificationCenter* center = engine::NotificationCenter::Bound();
    if (center && subscribed_) center->Poll();
    // The due notifications wait in dueToShow_ until a ToastMgr is in the scene, however many
    // frames that takes.
    if (!dueToShow_.empty() && world().FindObjectOfType<ToastMgr>()) ShowNextDue();
}

void MobileNotificationManager::ShowNextDue() {
    if (dueToShow_.empty()) return;
    engine::DeliveredNotification next = dueToShow_.front();
    dueToShow_.erase(dueToShow_.begin());
    // The toast may outlast this component, so the callback holds a Ref and tests it before
    // touching dueToShow_.
    engine::Ref<MobileNotificationManager> self = this;
    // Kept in dueToShow_ order: the next one appears when this toast has gone. Until then the
    // list is parked so Update does not show it over this one.
    auto rest = std::move(dueToShow_);
    dueToShow_.clear();
    // With A, B and C due, A is shown while B and C travel inside the callback. When it runs they
    // return to dueToShow_, and the next Update shows B. After C the rest is empty and the chain
    // ends.
    ToastMgr::Instance().Show(next.notification.title + " - " + next.notification.text,
                              [self, rest = std::move(rest)]() mutable {
                                  if (!self || rest.empty()) return;
                                  self->dueToShow_ = std::move(rest);
                              });
}

void MobileNotificationManager::OnDestroy() {
    // A component that never subscribed leaves the center's handler alone, since it may belong to
    // another one.
    if (!subscribed_) return;
    if (engine::NotificationCenter* center = engine::NotificationCenter::Bound())
        center->SetNotificationReceived({});
    subscribed_ = false;
}

}  // namespace game
