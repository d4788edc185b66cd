/*
 * Plays the map's sounds through three lasting sources and a capped set of temporary ones.
 * OnCreated settles which controller stays, Awake supplies the sources and Start loads the
 * settings into them. The play methods are thin: each hands its clip and callback to a routine
 * that waits, plays, polls the source every frame until it is silent and then calls back. The
 * routines hold the source by Ref and test it before each use, so a source destroyed midway ends
 * the wait and the callback still runs.
 */
#include "game/audio/SoundMasterController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"

namespace game {
namespace {

engine::PrefStore& Store() {
    return engine::Prefs::Store();
}

// Waits `delay` seconds of game time, counted frame by frame.
engine::Routine WaitDelay(float delay) {
    // A delay of 0 skips the loop, so no frame is waited. A delay of 0.05 with frames of 0.02 ends
    // after the third frame, at 0.06.
    float t = 0.0f;
    while (t < delay) {
        co_await engine::Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
}

}  // namespace

void SoundMasterController::OnCreated() {
    // A controller already marked for destruction does not count, so a new one can take its place.
    if (instance_ && instance_.get() != this && !instance_->destroyPending()) {
        // Awake and Start return early on this flag, so the duplicate adds no sources and writes
        // no settings before it goes.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void SoundMasterController::Awake() {
    if (duplicate_) return;
    // Goes through pointers to the members so that an added source is stored back in the field
    // that was empty.
    for (auto* source : {&aSclick, &aSbkg, &aSloop})
        if (!*source) {
            engine::AudioSource& added = gameObject().AddComponent<engine::AudioSource>();
            added.SetPlayOnAwake(false);
            *source = &added;
        }
}

void SoundMasterController::Start() {
    if (duplicate_) return;
    if (!Store().HasKey(saveNameSound)) Store().SetInt(saveNameSound, 1);
    if (!Store().HasKey(saveNameMusic)) Store().SetInt(saveNameMusic, 1);
    if (!Store().HasKey(saveNameVolume)) Store().SetFloat(saveNameVolume, 1.0f);
    soundOn = Store().GetInt(saveNameSound, 1) > 0;
    musicOn = Store().GetInt(saveNameMusic, 1) > 0;
    // A stored value out of range is limited in memory only: 1.7 is used as 1, and the key keeps
    // 1.7 until SetVolume writes it.
    volume = std::clamp(Store().GetFloat(saveNameVolume, 1.0f), 0.0f, 1.0f);
    ApplyVolume();
}

// Temporary sources are not touched here; they keep the volume computed when they were created.
void SoundMasterController::ApplyVolume() {
    for (auto* source : {&aSclick, &aSbkg, &aSloop})
        if (*source) (*source)->SetVolume(volume);
}

void SoundMasterController::SetVolume(float value) {
    // std::clamp returns a NaN unchanged, so without this test it would be stored and loaded again
    // at the next Start. Infinities are turned away too.
    if (!std::isfinite(value)) {
        engine::Log::Warning("SoundMasterController.Volume: the value is not a number; ignored");
        return;
    }
    volume = std::clamp(value, 0.0f, 1.0f);
    Store().SetFloat(saveNameVolume, volume);
    ApplyVolume();
}

// Affects later one-shots only: soundOn is tested when a sound is requested, so clips already
// waiting or playing go on.
void SoundMasterController::SetSoundOn(bool on) {
    soundOn = on;
    Store().SetInt(saveNameSound, on ? 1 : 0);
}

void SoundMasterController::SetMusicOn(bool on) {
    musicOn = on;
    Store().SetInt(saveNameMusic, on ? 1 : 0);
}

// The wait is for the whole source, not for this clip. As aSclick is shared, another clip played
// on it in the meantime also holds back this callback.
engine::Routine SoundMasterController::PlayOnSource(float delay,
                                                    engine::Ref<engine::AudioSource> source,
                                                    engine::AudioClipPtr clip, Callback callback) {
    co_await WaitDelay(delay);
    if (source) source->PlayOneShot(clip);
    // A loop rather than Wait::Until: GCC 12 miscounts a by-value coroutine parameter captured
    // by a lambda inside the coroutine.
    while (source && source->isPlaying())
        co_await engine::Wait::NextFrame();
    if (callback) callback();
}

void SoundMasterController::SoundPlayClip(float delay, engine::AudioClipPtr clip,
                                          Callback callback) {
    // With sound off the callback is dropped along with the clip, so nothing essential may depend
    // on it.
    if (!soundOn) return;
    StartRoutine(PlayOnSource(delay, aSclick, std::move(clip), std::move(callback)));
}

// This and the shortcuts below pass through SoundPlayClip with no delay, which is where the
// soundOn test applies to them.
void SoundMasterController::SoundPlayClick(Callback callback) {
    SoundPlayClip(0, menuClick, std::move(callback));
}
void SoundMasterController::SoundPlayPopUp(Callback callback) {
    SoundPlayClip(0, menuPopup, std::move(callback));
}
void SoundMasterController::SoundPlayCheck(Callback callback) {
    SoundPlayClip(0, menuCheck, std::move(callback));
}
void SoundMasterController::SoundPlayScreenChange(Callback callback) {
    SoundPlayClip(0, screenChange, std::move(callback));
}
void SoundMasterController::SoundPlayWinCoins(Callback callback) {
    SoundPlayClip(0, winCoins, std::move(callback));
}
void SoundMasterController::SoundPlayWinLevel(Callback callback) {
    SoundPlayClip(0, winLevel, std::move(callback));
}
void SoundMasterController::SoundPlayLooseLevel(Callback callback) {
    SoundPlayClip(0, looseLevel, std::move(callback));
}
void SoundMasterController::SoundPlayGood(Callback callback) {
    SoundPlayClip(0, good, std::move(callback));
}
void SoundMasterController::SoundPlayGetStar(Callback callback) {
    SoundPlayClip(0, getStar, std::move(callback));
}
void SoundMasterController::SoundPlayBuy(Callback callback) {
    SoundPlayClip(0, buy, std::move(callback));
}
void SoundMasterController::SoundPlayMovesLeft(Callback callback) {
    SoundPlayClip(0, leftMoves5, std::move(callback));
}
void SoundMasterController::SoundPlayTimeLeft(Callback callback) {
    SoundPlayClip(0, leftSeconds10, std::move(callback));
}

engine::Routine SoundMasterController::PlayAtPos(float delay,
                                                 engine::Ref<engine::AudioSource> source,
                                                 engine::AudioClipPtr clip, Callback callback) {
    co_await WaitDelay(delay);
    if (source) {
        source->SetClip(clip);
        source->Play();
    }
    // A loop rather than Wait::Until: GCC 12 miscounts a by-value coroutine parameter captured
    // by a lambda inside the coroutine.
    while (source && source->isPlaying())
        co_await engine::Wait::NextFrame();
    // The slot is given up before the callback runs, so a callback that starts another positioned
    // sound can use it.
    tempAudioSources.erase(std::remove(tempAudioSources.begin(), tempAudioSources.end(), source),
                           tempAudioSources.end());
    // The object was created for this one sound, so it is destroyed whole, not just its source.
    if (source) world().Destroy(source->gameObject());
    if (callback) callback();
}

void SoundMasterController::SoundPlayClipAtPos(float delay, engine::AudioClipPtr clip,
                                               glm::vec2 position, float volumeFactor,
                                               Callback callback) {
    if (!soundOn) return;
    // Sources already gone (destroyed with their scene) no longer count.
    tempAudioSources.erase(std::remove_if(tempAudioSources.begin(), tempAudioSources.end(),
                                          [](const auto& s) { return !s; }),
                           tempAudioSources.end());
    // With a limit of 10, a request that finds 10 sources in the list is dropped, and its callback
    // is not run.
    if (static_cast<int>(tempAudioSources.size()) >= audioSoucesMaxCount) return;
    engine::GameObject& object = world().CreateObject("TempAudioSource");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetVolume(volumeFactor * volume);
    // Listed before the routine starts, so a sound still waiting out its delay already takes up a
    // slot.
    tempAudioSources.emplace_back(&source);
    StartRoutine(PlayAtPos(delay, &source, std::move(clip), std::move(callback)));
}

void SoundMasterController::SoundPlayDropItem(float delay, Callback callback) {
    SoundPlayClipAtPos(delay, dropItem, transform().position(), 1.0f, std::move(callback));
}

engine::Routine SoundMasterController::PlayLoop(float delay, bool loop, engine::AudioClipPtr clip,
                                                Callback callback) {
    co_await WaitDelay(delay);
    // aSloop is read after the delay, and the local Ref keeps the wait on that same source even if
    // the field is changed later.
    engine::Ref<engine::AudioSource> source = aSloop;
    if (source) {
        source->SetClip(clip);
        source->SetLoop(loop);
        source->Play();
    }
    // A loop rather than Wait::Until: GCC 12 miscounts a by-value coroutine parameter captured
    // by a lambda inside the coroutine.
    while (source && source->isPlaying())
        co_await engine::Wait::NextFrame();
    if (callback) callback();
}

// Does not test soundOn or musicOn; a caller that wants the settings respected has to check them
// first.
void SoundMasterController::PlayLoopClip(float delay, bool loop, engine::AudioClipPtr clip,
                                         Callback callback) {
    StartRoutine(PlayLoop(delay, loop, std::move(clip), std::move(callback)));
}

// Once the source is silent, the waiting PlayLoop runs its callback. A loop still in its delay is
// not cancelled and starts afterwards.
void SoundMasterController::StopLoopClip() {
    if (aSloop) aSloop->Stop();
}

}  // namespace game
