/*
 * Plays effects and music through two audio sources and keeps their volumes in the profile. Shot
 * looks a name up and drops repeats until LateUpdate empties the shared mixBuffer; PlayMusic picks
 * a clip and leaves the switch to the Fade routine. The stored volumes are the single truth: the
 * setters write them first and then the source, and Fade reads them again each frame. The static
 * switches work without a player too, since they save the setting before they look for one.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"

namespace game {
namespace {

using Key = GameConfig::OtherKey;

engine::PrefStore& Store() {
    return engine::Prefs::Store();
}

}  // namespace

float AudioManager::sfxVolume() {
    return Store().GetFloat(Key::SfxVolume, 1.0f);
}

float AudioManager::musicVolume() {
    return Store().GetFloat(Key::MusicVolume, 1.0f);
}

bool AudioManager::IsMute() {
    return Store().GetInt(Key::IsMute, 0) == 1;
}

void AudioManager::Awake() {
    sfx = gameObject().GetComponent<engine::AudioSource>();
    if (!sfx) {
        engine::Log::Warningf("AudioManager on '{}': no AudioSource for the effects; one is added",
                              gameObject().name());
        sfx = &gameObject().AddComponent<engine::AudioSource>();
    }
    music = &gameObject().AddComponent<engine::AudioSource>();

    // This local hides the member of the same name, hence this->music below.
    float music = musicVolume();
    float effects = sfxVolume();
    // Writing the values back gives a new profile explicit entries of 1 instead of leaving them to
    // the default.
    Store().SetFloat(Key::MusicVolume, music);
    Store().SetFloat(Key::SfxVolume, effects);
    this->music->SetVolume(music * music_volume_max);
    sfx->SetVolume(effects);
    if (IsMute()) engine::AudioListener::SetPause(true);

    mixBuffer.clear();
    mixClock_ = 0.0;
}

void AudioManager::LateUpdate() {
    // The mix-buffer clock: unscaled, so it runs on while the game is paused. It is read after
    // every other call of the frame, so every Shot of one frame falls into the same window.
    mixClock_ += engine::Time::unscaledDeltaTime();
    // The clock runs freely and no Shot restarts it. With frames of 0.02 s it reaches 0.06 on the
    // third frame, then clears the names and starts again from 0.
    if (mixClock_ >= mixBufferClearDelay) {
        mixBuffer.clear();
        mixClock_ = 0.0;
    }
}

void AudioManager::Shot(std::string_view name) {
    auto sound =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    if (sound == sounds.end()) return;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) return;
    if (sound->clips.empty()) return;
    // Noted before the source is checked, so a missing source logs one warning per window and
    // name, not one per call.
    mixBuffer.emplace_back(name);
    if (!sfx) {
        engine::Log::Warningf("AudioManager: no effect source; \"{}\" not played", name);
        return;
    }
    sfx->PlayOneShot(sound->clips.front());
}

void AudioManager::PlayMusic(std::string_view trackName) {
    if (trackName == currentTrack) return;
    if (!trackName.empty()) currentTrack = trackName;
    // Stays null when no track matches, which Fade takes as the order to stop. If two tracks share
    // a name, the later one wins.
    engine::AudioClipPtr next;
    for (const Track& t : tracks)
        if (t.name == trackName) next = t.track;
    if (!music) {
        engine::Log::Warningf("AudioManager: no music source; track \"{}\" not played", trackName);
        return;
    }
    StartRoutine(Fade(std::move(next)));
}

float AudioManager::FullMusicVolume() const {
    // With a stored volume of 0.5 and the default maximum of 0.7 the source plays at 0.35.
    return musicVolume() * music_volume_max;
}

engine::Routine AudioManager::Fade(engine::AudioClipPtr next) {
    // With no clip set there is nothing to fade out, so the first track starts fading in at once.
    if (music && music->clip()) {
        float t = kFadeSeconds;
        while (t > 0) {
            t -= engine::Time::unscaledDeltaTime();
            // The source may be destroyed while the routine waits for a frame, so the reference is
            // tested again before each use.
            if (!music) co_return;
            // The last step can take t below 0, hence the clamp. Half way, at t = 0.15, the factor
            // is 0.5, so a full volume of 0.7 gives 0.35.
            music->SetVolume(std::max(t, 0.0f) / kFadeSeconds * FullMusicVolume());
            co_await engine::Wait::NextFrame();
        }
    }
    if (!music) co_return;
    music->SetClip(next);
    if (!next) {
        music->Stop();
        co_return;
    }
    float t = 0.0f;
    if (!music->isPlaying()) music->Play();
    while (t < kFadeSeconds) {
        t += engine::Time::unscaledDeltaTime();
        if (!music) co_return;
        music->SetVolume(std::min(t, kFadeSeconds) / kFadeSeconds * FullMusicVolume());
        co_await engine::Wait::NextFrame();
    }
    if (!music) co_return;
    // Sets the exact stored level once more, which covers a volume changed since the last step.
    music->SetVolume(FullMusicVolume());
    music->SetLoop(true);
}

bool AudioManager::CheckVolume(std::string_view what, float& v) {
    // This must come first: NaN compares false with both limits below and would pass as a valid
    // volume.
    if (!std::isfinite(v)) {
        engine::Log::Warningf("AudioManager.{}: volume is not a number; ignored", what);
        return false;
    }
    if (v < 0.0f || v > 1.0f) {
        float clamped = std::clamp(v, 0.0f, 1.0f);
        engine::Log::Warningf("AudioManager.{}: volume {} is outside 0 ... 1; {} is used", what, v,
                              clamped);
        v = clamped;
    }
    return true;
}

void AudioManager::ChangeMusicVolume(float v) {
    if (!CheckVolume("ChangeMusicVolume", v)) return;
    Store().SetFloat(Key::MusicVolume, v);
    if (music) music->SetVolume(v * music_volume_max);
}

void AudioManager::ChangeSFXVolume(float v) {
    if (!CheckVolume("ChangeSFXVolume", v)) return;
    Store().SetFloat(Key::SfxVolume, v);
    if (sfx) sfx->SetVolume(v);
}

void AudioManager::MusicOn(bool muted) {
    // The argument is the opposite of the method's name: true silences. SetMusicSwitch therefore
    // passes !on.
    ChangeMusicVolume(muted ? 0.0f : 0.5f);
}

void AudioManager::EffectOn(bool muted) {
    ChangeSFXVolume(muted ? 0.0f : 1.0f);
}

void AudioManager::Mute(bool value) {
    engine::AudioListener::SetPause(value);
    Store().SetInt(Key::IsMute, value ? 1 : 0);
}

void AudioManager::SetMusicSwitch(bool on) {
    GameConfig::SetUseMusic(on);
    if (HasLiveInstance()) Instance().MusicOn(!on);
}

void AudioManager::SetEffectsSwitch(bool on) {
    GameConfig::SetUseSoundFX(on);
    if (HasLiveInstance()) Instance().EffectOn(!on);
    // Posted after EffectOn, so with a live player a listener that reads sfxVolume already gets
    // the new value.
    EventDispatcher::PostEvent(nullptr, EventID::SetSound, on);
}

bool AudioManager::MusicSwitch() {
    return GameConfig::UseMusic();
}

bool AudioManager::EffectsSwitch() {
    return GameConfig::UseSoundFX();
}

}  // namespace game
