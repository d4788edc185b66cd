#pragma once
// Opens the sound device for the life of a window run:
//
//   engine::AudioDeviceScope audio;  // in the window loop, after the window is open
//
// Opening may fail (no sound card, no driver): the game then goes on silent, with the error
// line AudioMixer::OpenDevice writes. The device is closed again when the scope ends (only if
// this scope opened it). Never used headless.
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDeviceScope {
public:
    AudioDeviceScope() : opened_(!AudioMixer::deviceOpen() && AudioMixer::OpenDevice()) {}
    ~AudioDeviceScope() {
        if (opened_) AudioMixer::CloseDevice();
    }
    AudioDeviceScope(const AudioDeviceScope&) = delete;
    AudioDeviceScope& operator=(const AudioDeviceScope&) = delete;

    bool opened() const { return opened_; }

private:
    bool opened_;
};

}  // namespace engine
