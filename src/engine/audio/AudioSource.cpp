/*
 * Turns the play, pause, volume and mute calls of one component into voices of AudioMixer and
 * keeps their ids. main_ is the voice last started by Play; shots_ holds the one-shots, each with
 * its own scale. The mixer ends a voice without telling the source, so main_ may name a finished
 * voice, and PruneShots clears dead ids before gains, pauses or counts are worked out. Enabling
 * can lead to Play, while disabling and destruction lead to Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::AudioSource(AudioClipPtr clip, bool loop, float volume)
    : clip_(std::move(clip)), loop_(loop) {
    SetVolume(volume);
}

AudioSource::~AudioSource() {
    // Stops by owner id, so it does not depend on main_ or shots_ still listing what plays.
    AudioMixer::StopOwned(instanceId());
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its voice playing. A different clip ends the voice of
    // Play but not the one-shots.
    if (clip == clip_) return;
    if (main_) {
        AudioMixer::Stop(main_);
        main_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (main_) AudioMixer::SetLoop(main_, loop);
}

void AudioSource::SetVolume(float volume) {
    // The finite test comes first because clamp would let NaN through; a non-finite volume becomes
    // 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    ApplyGains();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGains();
}

float AudioSource::GainFor(float scale) const {
    // The product is clamped too, since a one-shot's scale may exceed 1: volume 0.5 with scale 3
    // gives 1.5, played at 1.
    return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyGains() {
    if (main_) AudioMixer::SetGain(main_, GainFor(1.0f));
    PruneShots();
    for (const Shot& s : shots_)
        AudioMixer::SetGain(s.id, GainFor(s.scale));
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warningf("AudioSource on '{}': {} ignored, the source is disabled or inactive",
                  gameObject().name(), what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // The old voice must be stopped before its id is overwritten, or it would play on with nothing
    // here able to reach it.
    if (main_) AudioMixer::Stop(main_);
    main_ = 0;
    paused_ = false;
    if (!clip_) return;
    main_ =
        AudioMixer::Start({clip_, instanceId(), gameObject().name(), GainFor(1.0f), loop_, false});
}

void AudioSource::Pause() {
    paused_ = true;
    if (main_) AudioMixer::SetPaused(main_, true);
    PruneShots();
    for (const Shot& s : shots_)
        AudioMixer::SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (main_) AudioMixer::SetPaused(main_, false);
    PruneShots();
    for (const Shot& s : shots_)
        AudioMixer::SetPaused(s.id, false);
}

void AudioSource::Stop() {
    paused_ = false;
    if (main_) AudioMixer::Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_)
        AudioMixer::Stop(s.id);
    shots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warningf("AudioSource on '{}': PlayOneShot without a clip", gameObject().name());
        return;
    }
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    volumeScale = std::max(0.0f, volumeScale);
    VoiceId id = AudioMixer::Start(
        {std::move(clip), instanceId(), gameObject().name(), GainFor(volumeScale), false, true});
    // Id 0 means nothing started, as when the listener is paused, so there is no voice to track.
    if (!id) return;
    PruneShots();
    shots_.push_back({id, volumeScale});
}

void AudioSource::PruneShots() const {
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [](const Shot& s) { return !AudioMixer::IsActive(s.id); }),
                 shots_.end());
}

bool AudioSource::isPlaying() const {
    // A nonzero main_ is not enough: the id stays after the clip has run out.
    if (main_ && AudioMixer::IsActive(main_) && !AudioMixer::IsPaused(main_)) return true;
    PruneShots();
    for (const Shot& s : shots_)
        if (!AudioMixer::IsPaused(s.id)) return true;
    return false;
}

double AudioSource::time() const {
    return main_ ? AudioMixer::Position(main_) : 0.0;
}

int AudioSource::oneShotCount() const {
    PruneShots();
    return static_cast<int>(shots_.size());
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
