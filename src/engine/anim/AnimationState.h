#pragma once
// Plays animations of one SkeletonData on tracks and poses a Skeleton with them.
//
//   AnimationState state(data);
//   state.SetAnimation(0, "run", true)->timeScale = 1.5f;
//   state.AddAnimation(0, "idle", true, 0);   // after the current loop of "run"
//   ...each frame: state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform();
//
// Tracks. Each track plays one entry at a time; tracks are applied lowest first, so a higher
// track's keys win (by its entry's alpha). An entry's track time advances by the frame time
// times the state's timeScale times the entry's timeScale; the animation time is the track
// time wrapped by the duration for a looping entry, else held at the duration (a finished
// entry keeps its last pose until something replaces it).
//
// SetAnimation replaces the track's entry at once and drops what was queued behind it.
// AddAnimation queues an entry after the last one of the track: with delay <= 0 it starts when
// the previous entry completes (its next loop end, for a looping one) minus the mix duration
// plus delay; with delay > 0 it starts that many seconds (of the previous entry's track time)
// after the previous entry began. On an empty track it starts after `delay` seconds.
// An unknown animation name is a warning naming the skeleton, the animation and the track;
// nothing changes and the call returns nullptr.
//
// Mixing. An entry that replaces a playing one fades in over a mix duration when that is > 0
// as the entry is set (SetMix for the pair of names, else defaultMix); meanwhile the old entry,
// still advancing, fades out. Values keyed by both cross-fade, values keyed only by the old one
// go back toward their setup values. mixDuration may be changed while the mix runs. A
// fading-out entry fires no events or completions. Attachment
// switches take effect at once.
//
// Notifications, in the order they happen, delivered after the state changed (never in the
// middle of an update, so a callback may set animations): Start when an entry becomes current;
// Event for each event key passed (once per pass, also when one update jumps over several keys
// or whole loops); Complete at every loop end of a looping entry and once when a non-looping
// entry reaches its end; End when an entry is replaced, cleared or has faded out. Each goes to
// the entry's own callback first, then the state's.
//
// Slots that an animation keyed go back to their setup colour and attachment when its entry
// ends, at the next Apply (before the tracks are applied). Every Apply starts the bones from
// the setup pose: code that moves bones does it after Apply.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

struct AnimationEvent {
    const EventData* data = nullptr;
    std::string name;
    float time = 0.0f;  // of the key, in the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    float timeScale = 1.0f;
    float alpha = 1.0f;        // weight on its track
    float mixDuration = 0.0f;  // fade-in time over the entry it replaces
    // Waiting time before it starts: on an empty track, seconds; queued behind another entry,
    // that entry's track time at which this one starts.
    float delay = 0.0f;
    float trackTime = 0.0f;
    float mixTime = 0.0f;
    int completedLoops = 0;  // Complete notifications so far

    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // The time the animation is sampled at.
    float animationTime() const;
    // A non-looping entry that reached its end.
    bool isComplete() const { return !loop && trackTime >= duration(); }
    bool started() const { return started_; }
    bool ended() const { return ended_; }

    // Engine-internal state.
    std::shared_ptr<TrackEntry> next;        // queued after this one
    std::shared_ptr<TrackEntry> mixingFrom;  // fading out under this one
    std::vector<std::uint8_t> mixHold;       // mixingFrom's timelines this one also keys
    bool fresh_ = true;                      // nothing played yet: the next pass includes time 0
    bool started_ = false;
    bool ended_ = false;
};

class AnimationState {
public:
    using EntryCallback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const AnimationEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    float timeScale = 1.0f;
    float defaultMix = 0.0f;
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(std::string_view from, std::string_view to) const;

    // Global callbacks, after the entry's own.
    EntryCallback onStart, onComplete, onEnd;
    EventCallback onEvent;

    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // The current entry of the track (nullptr when empty).
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by delta seconds (times timeScale) and delivers notifications.
    void Update(float delta);
    // Poses the skeleton's bones and slots (world transforms are not updated).
    void Apply(Skeleton& skeleton);

private:
    enum class Kind { Start, Event, Complete, End };
    struct Note {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const EventKey* key = nullptr;
    };

    const Animation* Find(std::string_view name, int track) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* anim, bool loop,
                                         const TrackEntry* previous) const;
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float trackDelta);
    void Deliver(const Note& note);
    void Drain();
    std::shared_ptr<TrackEntry>& Track(int track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<Note> notes_;
    std::vector<const EventKey*> scratch_;
    std::vector<int> slotsToReset_;
    bool draining_ = false;
};

}  // namespace engine
