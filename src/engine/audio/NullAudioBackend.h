#pragma once
// The headless backend: no device is opened (SDL's audio subsystem is never touched). It keeps
// the voices the device would be playing, with their gains, loop and pause flags, in a
// VoiceMixer; tests read them, or render the mix into a buffer to hear whether anything is
// audible. Nothing advances on its own: Render moves the voices on by the frames rendered.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool hasDevice() const override { return false; }
    void Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
               double offset) override;
    void SetGain(VoiceId id, float gain) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Stop(VoiceId id) override;
    void StopAll() override;

    VoiceMixer& voices() { return voices_; }
    const VoiceMixer& voices() const { return voices_; }

private:
    VoiceMixer voices_;
};

}  // namespace engine
