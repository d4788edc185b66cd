#pragma once
// The audio system: every voice that plays, the listener's pause and volume, the log of what
// was played, and the backend the sound goes to. Process-wide, main thread only.
//
// Game-side state. A voice is one clip playing on behalf of a source (AudioSource::Play or
// PlayOneShot). Its position advances with unscaled time (Time::unscaledTime of the current
// world, read when asked: nothing has to tick), not while the voice or the listener is paused.
// A voice that does not loop ends once its position reaches the clip's length; it then drops
// out of every query. This state is the same in every run, window or headless, so a headless
// run can assert on exactly what a player would have heard.
//
// Backends. Headless (tests, replays, screenshots, benchmarks) the backend is a
// NullAudioBackend and no audio device is opened at all; SDL's audio subsystem is not even
// initialised. Only a window run calls OpenDevice(), which opens SDL2_mixer
// (SdlAudioBackend) and moves the voices playing now onto it; CloseDevice() goes back to the
// null backend. A device that fails to open leaves the null backend in place with an error
// line: the game goes on silent.
//
// The listener (AudioListener) scales every voice's gain by its volume; while it is paused
// every voice stands still, a voice started by Play begins paused and sounds once the listener
// resumes, and a one-shot is dropped (logged as AudioEvent::Dropped), since a one-shot heard
// later than its moment would be wrong.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"

namespace engine {

class NullAudioBackend;

class AudioMixer {
public:
    AudioMixer() = delete;

    struct VoiceInfo {
        VoiceId id;
        AudioClipPtr clip;
        std::uint64_t owner;  // instance id of the source
        std::string ownerName;
        float gain;  // the source's gain, before the listener's volume
        bool loop;
        bool paused;  // by its source (the listener's pause is separate)
        bool oneShot;
        double position;  // seconds into the clip
    };

    struct StartRequest {
        AudioClipPtr clip;
        std::uint64_t owner = 0;
        std::string ownerName;
        float gain = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    // Starts a voice; 0 when nothing starts (no clip, or a one-shot while the listener is
    // paused). Every request is logged.
    static VoiceId Start(const StartRequest& request);
    static void SetGain(VoiceId id, float gain);
    static void SetLoop(VoiceId id, bool loop);
    static void SetPaused(VoiceId id, bool paused);
    static void Stop(VoiceId id);
    // Stops every voice of the owner (a source that goes away).
    static void StopOwned(std::uint64_t owner);

    // True while the voice exists (not stopped, not played to its end).
    static bool IsActive(VoiceId id);
    static bool IsPaused(VoiceId id);
    static double Position(VoiceId id);
    // The voices playing now, in start order.
    static std::vector<VoiceInfo> Voices();

    // The listener (see AudioListener).
    static void SetListenerPaused(bool paused);
    static bool listenerPaused();
    static void SetListenerVolume(float volume);  // clamped to 0 ... 1
    static float listenerVolume();

    static AudioLog& log();

    // Device.
    static bool OpenDevice();
    static void CloseDevice();
    static bool deviceOpen();
    static AudioBackend& backend();
    // The null backend while no device is open, else nullptr.
    static NullAudioBackend* nullBackend();

    // Stops every voice, clears the log, unpauses the listener and sets its volume to 1; the
    // backend stays. For tests and the start of a run.
    static void Reset();
};

}  // namespace engine
