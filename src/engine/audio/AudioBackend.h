#pragma once
// Where the sound goes: the device side of the audio system. AudioMixer keeps the game-side
// state of every voice (what plays, where it is, at what gain) and sends the device the same
// commands through this interface. Two implementations: NullAudioBackend (headless: no device
// at all, the voices are kept and can be rendered into a buffer on demand) and SdlAudioBackend
// (a window run: SDL2_mixer on a real device).
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // True when a real device is open behind this backend.
    virtual bool hasDevice() const = 0;

    // Starts the clip as voice `id` at `gain` (0 ... 1, the listener's volume already applied).
    // A voice started paused waits for SetPaused(id, false). `offset` is where in the clip it
    // starts, in seconds (a voice moved over from another backend goes on where it was).
    virtual void Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
                       double offset) = 0;
    virtual void SetGain(VoiceId id, float gain) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    // Ends the voice; an unknown or finished voice is ignored.
    virtual void Stop(VoiceId id) = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine
