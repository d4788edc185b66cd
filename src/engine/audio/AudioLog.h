#pragma once
// What the audio system was asked to play: one entry per start, stop, pause and resume of a
// voice, plus counters per clip that never drop (the entry list keeps the latest kMaxEntries).
// Kept in every run, window or headless; tests assert on it.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class AudioEvent {
    Play,     // a source started its clip (AudioSource::Play)
    OneShot,  // a one-shot on a source (AudioSource::PlayOneShot)
    Dropped,  // a one-shot asked for while the listener is paused: not played
    Pause,
    UnPause,
    Stop,  // stopped by the game (not: played to its end)
};

std::string_view ToString(AudioEvent event);

class AudioLog {
public:
    static constexpr std::size_t kMaxEntries = 4096;

    struct Entry {
        AudioEvent event;
        std::string clip;    // clip name
        std::string source;  // name of the object of the source
        float gain;          // source gain (volume x one-shot scale, 0 when muted)
        bool loop;
        double time;         // unscaled time of the frame
        std::int64_t frame;  // frame count
    };

    void Record(Entry entry);
    void Clear();

    const std::deque<Entry>& entries() const { return entries_; }
    // Starts of the clip (Play and OneShot; Dropped ones do not count).
    int PlayCount(std::string_view clip) const;
    int OneShotCount(std::string_view clip) const;
    int Count(AudioEvent event) const;
    // The latest entry for the clip with the event, or nullptr.
    const Entry* Last(AudioEvent event, std::string_view clip = {}) const;

private:
    std::deque<Entry> entries_;
    std::map<std::string, int, std::less<>> plays_;
    std::map<std::string, int, std::less<>> oneShots_;
    std::map<AudioEvent, int> events_;
};

}  // namespace engine
