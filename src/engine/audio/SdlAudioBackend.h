#pragma once
// The window-run backend: SDL's audio device. Open() initialises SDL's audio subsystem and
// opens the default device as 44.1 kHz signed 16-bit stereo (SDL converts if the hardware
// differs); the voices are mixed by a VoiceMixer in the device's callback on the audio thread,
// guarded by a mutex. Close() (also on destruction) closes the device and quits the audio
// subsystem again. (SDL2_mixer is not needed for that: leaving it out spares every run loading
// its codec libraries at start.)
//
// Never used headless: the audio system opens it only when the window run asks for a device
// (AudioMixer::OpenDevice).
#include <SDL_audio.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kRate = 44100;

    ~SdlAudioBackend() override;
    // Opens the device; on failure returns nullptr and sets *error to SDL's message.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    void Close();

    const char* name() const override { return "sdl"; }
    bool hasDevice() const override { return open_; }
    void Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
               double offset) override;
    void SetGain(VoiceId id, float gain) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Stop(VoiceId id) override;
    void StopAll() override;

    // Voices the device holds right now (finished ones drop out as the device plays them).
    std::size_t voiceCount();
    int outputRate() const { return rate_; }

private:
    SdlAudioBackend() = default;
    static void Hook(void* self, unsigned char* stream, int bytes);

    std::mutex mutex_;
    VoiceMixer voices_;
    int rate_ = kRate;
    SDL_AudioDeviceID device_ = 0;
    bool open_ = false;
};

}  // namespace engine
