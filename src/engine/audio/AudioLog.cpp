/*
 * Appends audio events to a bounded list and counts them by event and by clip name. Record updates
 * the counters and the list together, and the queries read one or the other: counts cover
 * everything since Clear, while Last sees only the entries still kept.
 */
#include "engine/audio/AudioLog.h"

namespace engine {

std::string_view ToString(AudioEvent event) {
    switch (event) {
        case AudioEvent::Play:
            return "Play";
        case AudioEvent::OneShot:
            return "OneShot";
        case AudioEvent::Dropped:
            return "Dropped";
        case AudioEvent::Pause:
            return "Pause";
        case AudioEvent::UnPause:
            return "UnPause";
        case AudioEvent::Stop:
            return "Stop";
    }
    return "?";
}

void AudioLog::Record(Entry entry) {
    events_[entry.event]++;
    // The counters read entry.clip, so they must run before the entry is moved into the list.
    if (entry.event == AudioEvent::Play || entry.event == AudioEvent::OneShot) plays_[entry.clip]++;
    if (entry.event == AudioEvent::OneShot) oneShots_[entry.clip]++;
    entries_.push_back(std::move(entry));
    if (entries_.size() > kMaxEntries) entries_.pop_front();
}

void AudioLog::Clear() {
    entries_.clear();
    plays_.clear();
    oneShots_.clear();
    events_.clear();
}

int AudioLog::PlayCount(std::string_view clip) const {
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

int AudioLog::OneShotCount(std::string_view clip) const {
    auto it = oneShots_.find(clip);
    return it == oneShots_.end() ? 0 : it->second;
}

int AudioLog::Count(AudioEvent event) const {
    auto it = events_.find(event);
    return it == events_.end() ? 0 : it->second;
}

// Searches from the newest entry back; an empty clip name matches every clip. The pointer is valid
// only until that entry is dropped or cleared.
const AudioLog::Entry* AudioLog::Last(AudioEvent event, std::string_view clip) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->event == event && (clip.empty() || it->clip == clip)) return &*it;
    return nullptr;
}

}  // namespace engine
