/*
 * Plays animations on numbered tracks, with queued followers and cross-fades, and reports start,
 * event, complete and end to callbacks. Update moves the track times, switches to queued entries
 * and ends finished fades; Apply then poses a skeleton from the resulting state. Nothing calls
 * back while tracks are being changed: the steps append to notes_, and Drain delivers them in
 * order afterwards. Entries that end leave their slots in slotsToReset_, which the next Apply puts
 * back to the setup pose.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LoopPass.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Whole loops handled in one update at most (a near-zero duration must not stall the frame);
// the passes in between are skipped.
constexpr long long kMaxPasses = 1000;

// Track time at which the entry next completes (its next loop end when looping).
float CompleteTime(const TrackEntry& e) {
    // A loop of 2 s at track time 3 next completes at 2 * (1 + 1) = 4. An entry that has already
    // played out, or has no duration, counts as complete now.
    float dur = e.duration();
    if (dur > 0.0f) {
        if (e.loop) return dur * (1.0f + std::floor(e.trackTime / dur));
        if (e.trackTime < dur) return dur;
    }
    return e.trackTime;
}

}  // namespace

float TrackEntry::animationTime() const {
    float dur = duration();
    if (dur <= 0.0f) return 0.0f;
    // A loop wraps to 0 exactly at its end, while a single play stays on its last pose.
    if (loop) return std::fmod(std::max(0.0f, trackTime), dur);
    return std::clamp(trackTime, 0.0f, dur);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    mixes_[{std::string(from), std::string(to)}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    // The pair is directed: a mix set from one animation to another does not cover the way back. A
    // mix set to 0 still overrides defaultMix.
    auto it = mixes_.find({std::string(from), std::string(to)});
    return it == mixes_.end() ? defaultMix : it->second;
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
    // May grow tracks_, which invalidates references obtained earlier; the index must not be
    // negative.
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

const Animation* AnimationState::Find(std::string_view name, int track) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) Log::Warningf("skeleton '{}': no animation '{}' (track {})", data_->name, name, track);
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* anim, bool loop,
                                                     const TrackEntry* previous) const {
    auto e = std::make_shared<TrackEntry>();
    e->animation = anim;
    e->track = track;
    e->loop = loop;
    e->mixDuration = previous ? GetMix(previous->name(), anim->name) : 0.0f;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
    if (track < 0) {
        Log::Warningf("skeleton '{}': track {} is not a track", data_->name, track);
        return nullptr;
    }
    const Animation* anim = Find(name, track);
    // An unknown name leaves the track and its queue as they were.
    if (!anim) return nullptr;
    std::shared_ptr<TrackEntry> current = GetCurrent(track);
    if (current) current->next = nullptr;  // the queue goes
    auto entry = NewEntry(track, anim, loop, current.get());
    SetCurrent(track, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
    if (track < 0) {
        Log::Warningf("skeleton '{}': track {} is not a track", data_->name, track);
        return nullptr;
    }
    const Animation* anim = Find(name, track);
    if (!anim) return nullptr;
    std::shared_ptr<TrackEntry> last = GetCurrent(track);
    if (!last) {
        auto entry = NewEntry(track, anim, loop, nullptr);
        // On an empty track the entry becomes current at once and its Start is sent now; Update
        // counts the delay down before it plays.
        entry->delay = std::max(0.0f, delay);
        SetCurrent(track, entry);
        Drain();
        return entry;
    }
    while (last->next)
        last = last->next;
    auto entry = NewEntry(track, anim, loop, last.get());
    // The delay is in the previous entry's track time. Zero or less counts back from its
    // completion, so the fade ends with it: 2 s long with a 0.25 s mix and delay 0 starts at 1.75.
    if (delay <= 0.0f) delay = std::max(0.0f, CompleteTime(*last) - entry->mixDuration + delay);
    entry->delay = delay;
    last->next = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    std::shared_ptr<TrackEntry> current = GetCurrent(track);
    if (!current) return;
    current->next = nullptr;
    tracks_[track] = nullptr;
    EndEntry(current);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t)
        if (tracks_[t]) {
            tracks_[t]->next = nullptr;
            auto e = tracks_[t];
            tracks_[t] = nullptr;
            EndEntry(e);
        }
    // Delivered only after the loop, so callbacks find the old entries gone from every track.
    Drain();
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> previous = Track(track);
    Track(track) = entry;
    entry->started_ = true;
    if (previous) {
        // An entry still waiting out its delay has shown nothing, so it ends without a fade.
        if (entry->mixDuration > 0.0f && previous->delay <= 0.0f) {
            // Only one entry fades out at a time: an older one ends now.
            if (previous->mixingFrom) {
                EndEntry(previous->mixingFrom);
                previous->mixingFrom = nullptr;
                previous->mixHold.clear();
            }
            entry->mixingFrom = previous;
            entry->mixTime = 0.0f;
            // Timelines keyed by both entries keep the old one at full weight. With setup 0, old
            // 40 and new 80, halfway gives 40 and then 60; fading the old one too would give 20
            // and then 50, sagging toward the setup pose.
            entry->mixHold = previous->animation->SharedTimelines(*entry->animation);
        } else {
            EndEntry(previous);
        }
    }
    notes_.push_back({Kind::Start, entry});
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Keeps End to one note per entry.
    if (entry->ended_) return;
    entry->ended_ = true;
    if (entry->mixingFrom) {
        EndEntry(entry->mixingFrom);
        entry->mixingFrom = nullptr;
    }
    // No skeleton is at hand here, so the slots wait for the next Apply.
    for (int s : entry->animation->KeyedSlots())
        slotsToReset_.push_back(s);
    notes_.push_back({Kind::End, entry});
}

void AnimationState::Update(float delta) {
    delta = std::max(0.0f, delta * timeScale);
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) {
        std::shared_ptr<TrackEntry> cur = tracks_[t];
        if (!cur) continue;
        float d = delta;
        if (cur->delay > 0.0f) {  // waiting on a track that was empty
            cur->delay -= d;
            if (cur->delay > 0.0f) continue;
            // The overshoot is played: a delay of 0.3 with a step of 0.5 leaves 0.2.
            d = -cur->delay;
            cur->delay = 0.0f;
        }
        // Play on, switching to queued entries whose start time comes within this update.
        for (int guard = 0; guard < 1000; ++guard) {
            float scale = std::max(0.0f, cur->timeScale);
            float step = d * scale;
            std::shared_ptr<TrackEntry> next = cur->next;
            if (next && next->delay - cur->trackTime <= step) {
                // Only the time up to the switch goes to the old entry. With next->delay 1.75,
                // track time 1.5, d = 0.5 and scale 1, it uses 0.25 and the next entry gets the
                // other 0.25.
                float used = std::max(0.0f, next->delay - cur->trackTime);
                Advance(cur, used);
                d = scale > 0.0f ? std::max(0.0f, d - used / scale) : d;
                cur->next = nullptr;
                // A delay above zero means waiting to SetCurrent and Apply, so it is cleared
                // before the switch.
                next->delay = 0.0f;
                SetCurrent(t, next);
                cur = next;
                continue;
            }
            Advance(cur, step);
            break;
        }
        if (std::shared_ptr<TrackEntry> from = cur->mixingFrom) {
            // The outgoing entry moves without Advance, so it sends no more events or completions
            // while it fades.
            from->trackTime += d * std::max(0.0f, from->timeScale);
            cur->mixTime += d;
            if (cur->mixTime >= cur->mixDuration) {
                cur->mixingFrom = nullptr;
                cur->mixHold.clear();
                EndEntry(from);
            }
        }
    }
    Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float dt) {
    const Animation& anim = *e->animation;
    const float dur = anim.duration;
    const float old = e->trackTime, now = old + dt;
    e->trackTime = now;
    const bool fresh = e->fresh_;
    e->fresh_ = false;
    if (!fresh && dt <= 0.0f) return;
    scratch_.clear();
    auto emit = [&](float from, float to, bool includeFrom) {
        scratch_.clear();
        anim.CollectEvents(from, to, includeFrom, scratch_);
        for (const EventKey* k : scratch_)
            notes_.push_back({Kind::Event, e, k});
    };
    if (dur <= 0.0f) {
        if (fresh) emit(0.0f, 0.0f, true);
        // Without a length, a loop completes on each update that moves it, a single play just
        // once.
        if (e->loop || fresh) notes_.push_back({Kind::Complete, e});
        return;
    }
    if (e->loop) {
        long long first = fresh ? 0 : LoopPass(old, dur);
        long long last = LoopPass(now, dur);
        bool skipped = false;
        if (last - first > kMaxPasses) {
            // The first pass kept is then played whole, from 0. The skipped passes send no
            // Complete, so completedLoops falls behind.
            first = last - kMaxPasses;
            skipped = true;
        }
        // With dur = 1, going from 0.8 to 2.3 plays 0.8 to 1, then 0 to 1, then 0 to 0.3, with a
        // Complete after each of the first two. Later passes include time 0; the first does so
        // only when fresh, as its start was covered before.
        for (long long p = first; p <= last; ++p) {
            bool firstPass = p == first && !skipped;
            float from = firstPass ? std::max(0.0f, old - static_cast<float>(p) * dur) : 0.0f;
            float to = p == last ? std::max(0.0f, now - static_cast<float>(p) * dur) : dur;
            emit(from, to, fresh || !firstPass);
            if (p < last) notes_.push_back({Kind::Complete, e});
        }
    } else {
        // Already played out: Complete must not be sent again.
        if (old >= dur && !fresh) return;
        emit(old, std::min(now, dur), fresh);
        if (now >= dur) notes_.push_back({Kind::Complete, e});
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    auto& slots = skeleton.slots();
    // Comes before the posing below, so an animation still playing can key these slots again.
    for (int s : slotsToReset_)
        if (s >= 0 && s < static_cast<int>(slots.size())) {
            slots[s].color = slots[s].data->color;
            skeleton.SetSlotAttachment(s, slots[s].data->attachment);
        }
    slotsToReset_.clear();
    skeleton.SetBonesToSetupPose();
    // Keyed slot colours start from their setup colour too, so partial weights do not drift.
    for (const auto& cur : tracks_) {
        // Done for all tracks before any is applied; resetting inside the next loop would wipe
        // colours set by lower tracks.
        if (!cur || cur->delay > 0.0f) continue;
        for (const TrackEntry* e : {cur.get(), cur->mixingFrom.get()})
            if (e)
                for (const ColorTimeline& tl : e->animation->colors)
                    slots[tl.slot].color = slots[tl.slot].data->color;
    }
    for (const auto& cur : tracks_) {
        if (!cur || cur->delay > 0.0f) continue;
        float alpha = cur->alpha;
        if (const auto& from = cur->mixingFrom) {
            // With mixTime 0.1 of 0.4, m is 0.25: the old entry gets 0.75 of its alpha, the new
            // one 0.25 of its own.
            float m = cur->mixDuration > 0.0f
                          ? std::clamp(cur->mixTime / cur->mixDuration, 0.0f, 1.0f)
                          : 1.0f;
            from->animation->Apply(skeleton, from->animationTime(), from->alpha * (1.0f - m),
                                   &cur->mixHold);
            alpha *= m;
        }
        cur->animation->Apply(skeleton, cur->animationTime(), alpha);
    }
}

void AnimationState::Deliver(const Note& n) {
    TrackEntry& e = *n.entry;
    switch (n.kind) {
        case Kind::Start: {
            // Both handlers are copied before either runs, so a callback may replace them, even
            // itself, while running.
            auto own = e.onStart, all = onStart;
            if (own) own(e);
            if (all) all(e);
            break;
        }
        case Kind::Complete: {
            ++e.completedLoops;
            auto own = e.onComplete, all = onComplete;
            if (own) own(e);
            if (all) all(e);
            break;
        }
        case Kind::End: {
            auto own = e.onEnd, all = onEnd;
            if (own) own(e);
            if (all) all(e);
            break;
        }
        case Kind::Event: {
            AnimationEvent ev;
            ev.data = &data_->events[n.key->event];
            ev.name = ev.data->name;
            ev.time = n.key->time;
            ev.intValue = n.key->intValue;
            ev.floatValue = n.key->floatValue;
            ev.stringValue = n.key->stringValue;
            auto own = e.onEvent, all = onEvent;
            if (own) own(e, ev);
            if (all) all(e, ev);
            break;
        }
    }
}

void AnimationState::Drain() {
    // A callback that changes tracks gets here again; its notes are left to the outer loop, which
    // keeps them in order.
    if (draining_) return;
    draining_ = true;
    try {
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            Note n = notes_[i];  // a callback may add notes
            Deliver(n);
        }
    } catch (...) {
        // The undelivered notes are dropped. Leaving draining_ set would silence all later
        // callbacks.
        notes_.clear();
        draining_ = false;
        throw;
    }
    notes_.clear();
    draining_ = false;
}

}  // namespace engine
