/*
 * Plays voices through an SDL device whose audio thread calls Hook to mix the next block. The
 * game's calls and Hook share voices_, so each of them takes mutex_ first. Open starts the
 * subsystem, then the device, then playback; Close undoes this and may be called more than once,
 * since open_ guards it.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Hook;
    // SDL keeps this raw pointer for the callback, so the object must stay alive until the device
    // is closed. Moving the unique_ptr does not move the object.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // SDL converts to whatever the hardware wants: the mix is always this format.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        // The message is built before the subsystem is quit, while SDL's error text still belongs
        // to the failed open. open_ is still false, so the destructor will not quit the subsystem
        // a second time.
        auto failed = fail("SDL audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    backend->open_ = true;
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

void SdlAudioBackend::Close() {
    if (!open_) return;
    // The mutex must not be held here: the callback may be waiting for it, and closing waits for
    // the callback.
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    std::lock_guard lock(mutex_);
    voices_.StopAll();
}

void SdlAudioBackend::Hook(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // Mix adds to what the buffer holds, so it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    std::lock_guard lock(backend->mutex_);
    // A frame is two 16-bit samples, 4 bytes: 4096 bytes are 1024 frames.
    backend->voices_.Mix(reinterpret_cast<std::int16_t*>(stream),
                         bytes / static_cast<int>(2 * sizeof(std::int16_t)), backend->rate_);
}

void SdlAudioBackend::Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
                            double offset) {
    // A clip made from a recipe is synthesised here, on its first play, on the game's thread:
    // never in the audio thread's mixing.
    if (clip) clip->samples();
    // Locked only once the samples exist, so a long synthesis does not hold up the callback.
    std::lock_guard lock(mutex_);
    voices_.Start(id, std::move(clip), gain, loop, paused, offset);
}
void SdlAudioBackend::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(mutex_);
    voices_.SetGain(id, gain);
}
void SdlAudioBackend::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    voices_.SetLoop(id, loop);
}
void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    voices_.SetPaused(id, paused);
}
void SdlAudioBackend::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.Stop(id);
}
void SdlAudioBackend::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.StopAll();
}
std::size_t SdlAudioBackend::voiceCount() {
    std::lock_guard lock(mutex_);
    return voices_.voiceCount();
}

}  // namespace engine
