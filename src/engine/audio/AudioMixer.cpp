/*
 * Keeps the game-side state of every voice and mirrors each change to the current backend.
 * Playback position is computed from the unscaled clock, not read from the device, so it works the
 * same with either backend. Most calls begin with Prune, which advances the clock and removes
 * ended voices, and then act on what is left. All state sits in one static State, including the
 * log and the backend, which can be swapped while voices play.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Played time is elapsed plus, while the voice runs, the clock minus runningSince. Any change to
// what Running returns must first fold the running part into elapsed, or time would be lost or
// counted twice.
struct Voice {
    AudioClipPtr clip;
    std::uint64_t owner;
    std::string ownerName;
    float gain;
    bool loop;
    bool paused;
    bool oneShot;
    double elapsed = 0.0;       // seconds played before runningSince
    double runningSince = 0.0;  // clock when it last started running
};

struct State {
    std::map<VoiceId, Voice> voices;
    // Starts at 1 because Start returns 0 for "no voice".
    VoiceId nextId = 1;
    bool listenerPaused = false;
    float listenerVolume = 1.0f;
    double lastClock = 0.0;
    AudioLog log;
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
};

State& S() {
    static State state;
    return state;
}

bool Running(const State& s, const Voice& v) {
    return !v.paused && !s.listenerPaused;
}

// The clock voices advance with. A clock that goes back (a new world starts at 0) is taken as
// a fresh start: running voices keep what they had played.
double Now() {
    State& s = S();
    double now = Time::unscaledTime();
    if (now < s.lastClock) {
        for (auto& [id, v] : s.voices)
            if (Running(s, v)) {
                // With lastClock 10, runningSince 7 and elapsed 2, a clock back at 0 gives elapsed
                // 5 and runningSince 0. Paused voices need nothing here, since Fold renews their
                // runningSince when they resume.
                v.elapsed += s.lastClock - v.runningSince;
                v.runningSince = now;
            }
    }
    s.lastClock = now;
    return now;
}

double Elapsed(const State& s, const Voice& v, double now) {
    return v.elapsed + (Running(s, v) ? std::max(0.0, now - v.runningSince) : 0.0);
}

double PositionOf(const State& s, const Voice& v, double now) {
    double e = Elapsed(s, v, now);
    double len = v.clip->length();
    if (len <= 0) return 0.0;
    // A looping 2 s clip after 5 s is at 1 s; without the loop the position stays at the end, 2 s.
    return v.loop ? std::fmod(e, len) : std::min(e, len);
}

bool Finished(const State& s, const Voice& v, double now) {
    // A looping voice never finishes; a non-looping clip of length 0 is finished at once.
    return !v.loop && Elapsed(s, v, now) >= v.clip->length();
}

// Folds the running time into elapsed (before a change of the running state or of loop).
void Fold(State& s, Voice& v, double now) {
    v.elapsed = Elapsed(s, v, now);
    v.runningSince = now;
}

// Drops the voices that have played to their end.
double Prune() {
    // Returns the clock reading it used, so the caller measures every voice against the same
    // moment.
    State& s = S();
    double now = Now();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (Finished(s, it->second, now)) {
            s.backend->Stop(it->first);
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
    return now;
}

void Record(AudioEvent event, const Voice& v) {
    S().log.Record({event, v.clip ? v.clip->name() : std::string(), v.ownerName, v.gain, v.loop,
                    Time::unscaledTime(), Time::frameCount()});
}

Voice* Find(VoiceId id) {
    auto& voices = S().voices;
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

float DeviceGain(const Voice& v) {
    // Listener volume is applied only here: gain 0.8 at volume 0.5 sends 0.4, while the voice and
    // the log keep 0.8.
    return std::clamp(v.gain * S().listenerVolume, 0.0f, 1.0f);
}

}  // namespace

// Returns 0 when nothing starts: no clip, or a one-shot during a listener pause, which is logged
// as Dropped. Any other voice started in that pause is kept and waits at position 0.
VoiceId AudioMixer::Start(const StartRequest& request) {
    State& s = S();
    double now = Prune();
    if (!request.clip) return 0;
    Voice v{request.clip, request.owner, request.ownerName, std::clamp(request.gain, 0.0f, 1.0f),
            request.loop, false,         request.oneShot};
    v.runningSince = now;
    if (request.oneShot && s.listenerPaused) {
        Record(AudioEvent::Dropped, v);
        return 0;
    }
    VoiceId id = s.nextId++;
    Record(request.oneShot ? AudioEvent::OneShot : AudioEvent::Play, v);
    s.backend->Start(id, v.clip, DeviceGain(v), v.loop, s.listenerPaused, 0.0);
    // Moves v away, so the log entry and the backend call have to come first.
    s.voices.emplace(id, std::move(v));
    return id;
}

void AudioMixer::SetGain(VoiceId id, float gain) {
    Prune();
    if (Voice* v = Find(id)) {
        v->gain = std::clamp(gain, 0.0f, 1.0f);
        S().backend->SetGain(id, DeviceGain(*v));
    }
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    State& s = S();
    double now = Prune();
    if (Voice* v = Find(id)) {
        if (v->loop == loop) return;
        // Go on from where the clip is now, so that ending a loop plays the rest of this round.
        v->elapsed = PositionOf(s, *v, now);
        v->runningSince = now;
        v->loop = loop;
        s.backend->SetLoop(id, loop);
    }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    State& s = S();
    double now = Prune();
    if (Voice* v = Find(id)) {
        if (v->paused == paused) return;
        // Folding has to happen while paused still has its old value, because Elapsed decides from
        // it whether to add the running time.
        Fold(s, *v, now);
        v->paused = paused;
        Record(paused ? AudioEvent::Pause : AudioEvent::UnPause, *v);
        // Ending a voice's own pause leaves it silent on the device while the listener is paused.
        s.backend->SetPaused(id, paused || s.listenerPaused);
    }
}

void AudioMixer::Stop(VoiceId id) {
    State& s = S();
    Prune();
    if (auto it = s.voices.find(id); it != s.voices.end()) {
        // Voices that reached their end were already removed by Prune, so they get no Stop entry.
        Record(AudioEvent::Stop, it->second);
        s.backend->Stop(id);
        s.voices.erase(it);
    }
}

void AudioMixer::StopOwned(std::uint64_t owner) {
    State& s = S();
    Prune();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (it->second.owner == owner) {
            Record(AudioEvent::Stop, it->second);
            s.backend->Stop(it->first);
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
}

bool AudioMixer::IsActive(VoiceId id) {
    Prune();
    return Find(id) != nullptr;
}

bool AudioMixer::IsPaused(VoiceId id) {
    Prune();
    Voice* v = Find(id);
    return v && v->paused;
}

double AudioMixer::Position(VoiceId id) {
    double now = Prune();
    Voice* v = Find(id);
    return v ? PositionOf(S(), *v, now) : 0.0;
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() {
    State& s = S();
    double now = Prune();
    std::vector<VoiceInfo> out;
    for (const auto& [id, v] : s.voices)
        out.push_back({id, v.clip, v.owner, v.ownerName, v.gain, v.loop, v.paused, v.oneShot,
                       PositionOf(s, v, now)});
    return out;
}

// Two passes are needed: every voice is folded under the old flag before the flag changes. Voices
// paused on their own stay paused when the listener resumes.
void AudioMixer::SetListenerPaused(bool paused) {
    State& s = S();
    double now = Prune();
    if (s.listenerPaused == paused) return;
    for (auto& [id, v] : s.voices)
        Fold(s, v, now);
    s.listenerPaused = paused;
    for (auto& [id, v] : s.voices)
        s.backend->SetPaused(id, v.paused || paused);
}

bool AudioMixer::listenerPaused() {
    return S().listenerPaused;
}

void AudioMixer::SetListenerVolume(float volume) {
    State& s = S();
    Prune();
    // The finite check comes first because clamp would pass NaN on to every gain.
    s.listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (auto& [id, v] : s.voices)
        s.backend->SetGain(id, DeviceGain(v));
}

float AudioMixer::listenerVolume() {
    return S().listenerVolume;
}

AudioLog& AudioMixer::log() {
    return S().log;
}

namespace {
// Silences the old backend before replacing it, then restarts each voice on the new one under the
// same id and at its current position, so the ids callers hold stay valid.
void MoveVoicesTo(std::unique_ptr<AudioBackend> next) {
    State& s = S();
    double now = Prune();
    s.backend->StopAll();
    s.backend = std::move(next);
    for (auto& [id, v] : s.voices)
        s.backend->Start(id, v.clip, DeviceGain(v), v.loop, v.paused || s.listenerPaused,
                         PositionOf(s, v, now));
}
}  // namespace

bool AudioMixer::OpenDevice() {
    if (deviceOpen()) return true;
    std::string error;
    // The current backend stays in place until the device has opened, so a failure leaves all
    // voices untouched.
    auto device = SdlAudioBackend::Open(&error);
    if (!device) {
        Log::Errorf("audio: no sound device ({}); the game goes on without sound", error);
        return false;
    }
    MoveVoicesTo(std::move(device));
    Log::Info("audio: sound device open");
    return true;
}

void AudioMixer::CloseDevice() {
    if (!deviceOpen()) return;
    MoveVoicesTo(std::make_unique<NullAudioBackend>());
}

bool AudioMixer::deviceOpen() {
    return S().backend->hasDevice();
}

AudioBackend& AudioMixer::backend() {
    return *S().backend;
}

NullAudioBackend* AudioMixer::nullBackend() {
    // Gives nullptr while the backend is of another type, such as an open device.
    return dynamic_cast<NullAudioBackend*>(S().backend.get());
}

// Keeps the current backend and does not rewind nextId, so an id from before the reset cannot
// match a later voice.
void AudioMixer::Reset() {
    State& s = S();
    s.backend->StopAll();
    s.voices.clear();
    s.log.Clear();
    s.listenerPaused = false;
    s.listenerVolume = 1.0f;
    s.lastClock = Time::unscaledTime();
}

}  // namespace engine
