/*
 * Keeps a schedule of notifications in memory and mirrors it as a JSON list in the profile.
 * Construction loads the list and splits off what came due while the game was closed; later Poll
 * does the same split and passes the result to the callback. Both go through TakeDue, which
 * changes only the list in memory, so its callers save afterwards. Times are compared and stored
 * in whole seconds, and pending_ stays ordered by id because new ids are higher than the loaded
 * ones.
 */
#include "engine/services/ProfileNotificationCenter.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

using json = nlohmann::json;
using std::chrono::seconds;

// Rounds down on both sides of 1970: half a second before it gives -1, where a plain duration_cast
// would give 0.
std::int64_t ToSeconds(DateClock::TimePoint t) {
    return std::chrono::floor<seconds>(t.time_since_epoch()).count();
}

DateClock::TimePoint FromSeconds(std::int64_t s) {
    return DateClock::TimePoint(std::chrono::duration_cast<DateClock::Clock::duration>(seconds(s)));
}

std::string HexColor(const Color& c) {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.r8(), c.g8(), c.b8(), c.a8());
}

json ToJson(const DeliveredNotification& d) {
    const Notification& n = d.notification;
    json j = {{"id", d.id},
              {"title", n.title},
              {"text", n.text},
              {"largeIcon", n.largeIcon},
              {"color", HexColor(n.color)},
              {"fireTime", ToSeconds(n.fireTime)},
              {"channel", n.channelId}};
    if (n.repeatInterval) j["repeatSeconds"] = n.repeatInterval->count();
    return j;
}

// One notification from its JSON object; false with *error when a member is missing or wrong.
bool FromJson(const json& j, DeliveredNotification& d, std::string& error) {
    if (!j.is_object()) {
        error = "an entry is not an object";
        return false;
    }
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            error = fmt::format("\"{}\" is missing or not text", key);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    auto id = j.find("id");
    auto fire = j.find("fireTime");
    // The upper bound keeps the cast to int below, and the id + 1 computed in Load, within the
    // range of int.
    if (id == j.end() || !id->is_number_integer() || id->get<std::int64_t>() <= 0 ||
        id->get<std::int64_t>() > 1'000'000'000) {
        error = "\"id\" is missing or not a positive whole number";
        return false;
    }
    if (fire == j.end() || !fire->is_number_integer()) {
        error = "\"fireTime\" is missing or not a whole number";
        return false;
    }
    std::string colour;
    Notification& n = d.notification;
    // The chain stops at the first bad member, so the error names that one. By then d may be
    // partly filled, and Load drops it.
    if (!text("title", n.title) || !text("text", n.text) || !text("largeIcon", n.largeIcon) ||
        !text("color", colour) || !text("channel", n.channelId))
        return false;
    auto parsed = Color::ParseHex(colour);
    if (!parsed) {
        error = "\"color\" is not a #rrggbbaa colour";
        return false;
    }
    n.color = *parsed;
    // Dates the clock can express, with room to add a repeat.
    constexpr std::int64_t kLimit = 100'000'000'000;
    std::int64_t fireSeconds = fire->get<std::int64_t>();
    if (fireSeconds < -kLimit || fireSeconds > kLimit) {
        error = "\"fireTime\" is out of range";
        return false;
    }
    n.fireTime = FromSeconds(fireSeconds);
    // ToJson leaves this member out for a one-time notification, so its absence is valid and only
    // a wrong value is an error.
    if (auto r = j.find("repeatSeconds"); r != j.end()) {
        if (!r->is_number_integer() || r->get<std::int64_t>() <= 0 ||
            r->get<std::int64_t>() > kLimit) {
            error = "\"repeatSeconds\" is not a positive whole number";
            return false;
        }
        n.repeatInterval = seconds(r->get<std::int64_t>());
    }
    d.id = static_cast<int>(id->get<std::int64_t>());
    return true;
}

}  // namespace

ProfileNotificationCenter::ProfileNotificationCenter() {
    Load();
    // Load must come first, since TakeDue works on pending_. The schedule changes only when
    // something was due, so Save is skipped otherwise.
    due_ = TakeDue(DateClock::Now());
    for (const DeliveredNotification& d : due_)
        Log::Infof("reminder {} came due at {} UTC while the game was closed: {}", d.id,
                   DateClock::FormatUtc(d.notification.fireTime), d.notification.title);
    if (!due_.empty()) {
        // TakeDue sorts oldest first, so the last entry is the latest. It is copied, which lets
        // the intent outlive a cleared due_.
        intent_ = due_.back();
        Save();
    }
}

void ProfileNotificationCenter::Load() {
    pending_.clear();
    PrefStore& store = Prefs::Store();
    std::string text = store.GetString(kPrefKey);
    if (text.empty()) return;
    std::string error;
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // below.
    json list = json::parse(text, nullptr, false);
    // Entries collect in a local list, so one bad entry rejects the whole value and pending_ stays
    // empty rather than half loaded.
    std::vector<DeliveredNotification> loaded;
    if (list.is_discarded() || !list.is_array()) {
        error = "not a JSON list";
    } else {
        for (const json& entry : list) {
            DeliveredNotification d;
            if (!FromJson(entry, d, error)) break;
            loaded.push_back(std::move(d));
        }
    }
    if (!error.empty()) {
        const std::string backup = std::string(kPrefKey) + ".damaged";
        store.SetString(backup, text);
        Log::Warningf(
            "the scheduled notifications in the profile (key \"{}\") are damaged: {}; starting "
            "with none (the old value is kept under \"{}\")",
            kPrefKey, error, backup);
        // Runs after the backup was stored. The empty list keeps the next start from finding the
        // same damage and warning again.
        store.SetString(kPrefKey, "[]");
        return;
    }
    pending_ = std::move(loaded);
    std::sort(pending_.begin(), pending_.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    // New ids start above the highest loaded one: with 3 and 7 in the profile the next is 8. An
    // empty schedule leaves the counter at 1.
    for (const DeliveredNotification& d : pending_)
        nextId_ = std::max(nextId_, d.id + 1);
}

void ProfileNotificationCenter::Save() {
    json list = json::array();
    for (const DeliveredNotification& d : pending_)
        list.push_back(ToJson(d));
    Prefs::Store().SetString(kPrefKey, list.dump());
}

std::vector<DeliveredNotification> ProfileNotificationCenter::TakeDue(DateClock::TimePoint now) {
    std::vector<DeliveredNotification> due;
    const std::int64_t nowSeconds = ToSeconds(now);
    for (auto it = pending_.begin(); it != pending_.end();) {
        Notification& n = it->notification;
        const std::int64_t fire = ToSeconds(n.fireTime);
        if (fire > nowSeconds) {
            ++it;
            continue;
        }
        // The copy is taken before the fire time moves on, so the caller sees the time that came
        // due, not the next one.
        due.push_back(*it);
        if (n.repeatInterval) {
            // The first fire time after now on the repeat's grid.
            const std::int64_t step = n.repeatInterval->count();
            // With fire 100, step 60 and now 250, 150 / 60 is 2, so steps is 3 and the next time
            // is 280. The + 1 keeps the result after now even when now equals fire. However many
            // repeats were missed, the notification is taken once. The division relies on a
            // positive step, which FromJson and SendNotification both enforce.
            const std::int64_t steps = (nowSeconds - fire) / step + 1;
            n.fireTime = FromSeconds(fire + steps * step);
            ++it;
        } else {
            it = pending_.erase(it);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    return due;
}

void ProfileNotificationCenter::CancelAll() {
    // The id counter is not reset, so ids handed out earlier in this session are not used again
    // for new notifications.
    pending_.clear();
    due_.clear();
    Save();
}

void ProfileNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("a notification channel needs an id; not registered");
        return;
    }
    // Registering a known id again replaces that channel in place, so the list holds one entry per
    // id.
    for (NotificationChannel& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

int ProfileNotificationCenter::SendNotification(const Notification& notification) {
    // Channels are not saved in the profile, so they must be registered in each session before
    // sending. Notifications loaded from the profile are not checked against them.
    const bool known =
        std::any_of(channels_.begin(), channels_.end(),
                    [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known) {
        Log::Warningf("notification \"{}\" refused: the channel \"{}\" is not registered",
                      notification.title, notification.channelId);
        return 0;
    }
    if (notification.repeatInterval && notification.repeatInterval->count() <= 0) {
        Log::Warningf("notification \"{}\" refused: its repeat interval must be positive",
                      notification.title);
        return 0;
    }
    DeliveredNotification d{nextId_++, notification};
    // Kept to the second, as the profile keeps it.
    d.notification.fireTime = FromSeconds(ToSeconds(notification.fireTime));
    pending_.push_back(d);
    Save();
    return d.id;
}

std::optional<DeliveredNotification> ProfileNotificationCenter::LastNotificationIntent() const {
    return intent_;
}

void ProfileNotificationCenter::SetNotificationReceived(Received received) {
    received_ = std::move(received);
}

void ProfileNotificationCenter::Poll() {
    // Without a callback nothing may be taken out, or the notifications would be lost; those still
    // scheduled come due at the next start.
    if (!received_ || pending_.empty()) return;
    const DateClock::TimePoint now = DateClock::Now();
    const bool any = std::any_of(pending_.begin(), pending_.end(), [&](const auto& d) {
        return ToSeconds(d.notification.fireTime) <= ToSeconds(now);
    });
    if (!any) return;
    std::vector<DeliveredNotification> arrived = TakeDue(now);
    // Saved before the callbacks run, so if one of them ends the game, the next start does not
    // deliver the same notifications again.
    Save();
    // A callback may replace the callback or the schedule: work from a copy.
    Received received = received_;
    // The list is local, so a callback that calls CancelAll does not stop the remaining deliveries
    // of this round.
    for (const DeliveredNotification& d : arrived)
        received(d);
}

}  // namespace engine
