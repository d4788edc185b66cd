/*
 * Passes each backend call straight to a VoiceMixer with no lock and no device behind it, so
 * voices keep their position, and finished ones stay listed, until someone renders or mixes them.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
                             double offset) {
    voices_.Start(id, std::move(clip), gain, loop, paused, offset);
}
void NullAudioBackend::SetGain(VoiceId id, float gain) {
    voices_.SetGain(id, gain);
}
void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
    voices_.SetLoop(id, loop);
}
void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    voices_.SetPaused(id, paused);
}
void NullAudioBackend::Stop(VoiceId id) {
    voices_.Stop(id);
}
void NullAudioBackend::StopAll() {
    voices_.StopAll();
}

}  // namespace engine
