/*
 * Forwards the listener's pause and volume to AudioMixer, which holds both values, so this class
 * has no state of its own.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    AudioMixer::SetListenerPaused(paused);
}
bool AudioListener::pause() {
    return AudioMixer::listenerPaused();
}
void AudioListener::SetVolume(float volume) {
    AudioMixer::SetListenerVolume(volume);
}
float AudioListener::volume() {
    return AudioMixer::listenerVolume();
}

}  // namespace engine
