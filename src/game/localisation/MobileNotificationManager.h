#pragma once
// The local reminder scheduler: keeps one repeating reminder planned on the device. Every time
// the game starts (this component's Start), earlier notifications are cancelled, the channel is
// registered and a reminder with a random title from titleArray is planned 12 hours ahead,
// repeating daily; so a player who opens the game daily never sees it, one who stays away gets
// it 12 hours after the last start and then every 24 hours.
//
// It subscribes to notifications arriving while the game runs (each is logged) and logs when
// the game was opened from a notification. On the desktop, reminders that came due while the
// game was closed are shown as toasts (ToastMgr, once one is in the scene), one after another.
//
// Reaches the device through the bound engine::NotificationCenter; with none bound it does
// nothing.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/services/NotificationCenter.h"

namespace game {

class MobileNotificationManager : public engine::Component {
public:
    static constexpr const char* kChannelId = "message_channel_id";
    static constexpr const char* kChannelName = "messagechannel name";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kReminderText = "Play Game Now";
    static constexpr const char* kLargeIcon = "icon_1";
    static constexpr int kReminderMinutes = 720;
    static constexpr int kReminderRepeatHours = 24;

    std::vector<std::string> titleArray{"You Have A Gift", "I Miss You",
                                        "Many gifts are waiting for you",
                                        "Continue with the adventures ..."};

    // A one-time notification at now + minutes. Its id, or 0 when none was planned.
    int PushNotification(const std::string& title, const std::string& text, int minutes);
    // The same, repeating every `hours` hours after the first time.
    int PushNotification_Span(const std::string& title, const std::string& text, int minutes,
                              int hours);

    // The log line of a notification received while the game runs.
    static std::string ReceivedLine(const engine::DeliveredNotification& received);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNextDue();

    std::vector<engine::DeliveredNotification> dueToShow_;
    bool subscribed_ = false;
};

}  // namespace game
