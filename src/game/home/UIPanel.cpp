/*
 * Moves a panel between shown and hidden. SetVisible stops the running clip, picks the next one
 * and either applies its end pose or starts PlayClip, which advances the clip frame by frame. The
 * routine id, the playing clip's name and the playing flag describe one state and are reset
 * together in StopClip, in OnDisable and at the routine's end.
 */
#include "game/home/UIPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

void UIPanel::Awake() {
    // A player assigned beforehand is kept.
    if (!anim) anim = gameObject().GetComponent<engine::UiClipPlayer>();
}

void UIPanel::OnDisable() {
    // Deactivation ends the clip routine; the count of playing panels must follow.
    routine_ = 0;
    playingClip_.clear();
    SetIsPlaying(false);
}

void UIPanel::SetIsPlaying(bool playing) {
    // Several paths can report the same stop; ignoring repeats keeps the shared count balanced.
    if (playing == isPlaying_) return;
    isPlaying_ = playing;
    uiAnimation += playing ? 1 : -1;
}

bool UIPanel::visible() const {
    return gameObject().activeSelf() && !(isPlaying_ && !hide.empty() && playingClip_ == hide);
}

bool UIPanel::HasClip(const std::string& clip) const {
    if (anim && anim->GetClip(clip)) return true;
    engine::Log::Warningf("UIPanel '{}': no clip named '{}' to play", gameObject().name(), clip);
    return false;
}

void UIPanel::StopClip() {
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
    playingClip_.clear();
    if (anim) anim->Stop();
    SetIsPlaying(false);
}

void UIPanel::SetVisible(bool visibleNow, bool immediate) {
    if (visible() == visibleNow) return;
    StopClip();
    currentClip = "";
    engine::GameObject& object = gameObject();
    if (visibleNow) {
        // Activation comes first because the clip routine cannot run on an inactive object.
        object.SetActive(true);
        if (!show.empty() && HasClip(show)) currentClip = show;
    } else {
        if (!hide.empty() && HasClip(hide))
            currentClip = hide;
        else
            object.SetActive(false);
    }
    if (currentClip.empty()) return;
    if (immediate) {
        // `anim` is set here: currentClip is filled only after HasClip found the clip on it.
        anim->SampleAt(currentClip, anim->length(currentClip));
        if (!visibleNow) object.SetActive(false);
        return;
    }
    if (!object.activeInHierarchy()) {
        // Under an inactive parent no routine can run: put the end pose on at once.
        anim->SampleAt(currentClip, anim->length(currentClip));
        if (!visibleNow) object.SetActive(false);
        return;
    }
    routine_ = StartRoutine(PlayClip(currentClip));
}

engine::Routine UIPanel::PlayClip(std::string clip) {
    SetIsPlaying(true);
    playingClip_ = clip;
    engine::UiClipPlayer* player = anim.get();
    player->Play(clip, {}, false);
    player->SetTime(0.0f);
    const float length = player->length(clip);
    const float maxDelta = engine::World::Current().time().maximumDeltaTime;
    // The player is checked again each frame, as it may be destroyed between frames. The cap keeps
    // a long frame from skipping the clip: with a maximum of 0.1, a frame of 2 seconds advances it
    // by 0.1.
    while (anim && anim->time() < length) {
        anim->SetTime(anim->time() + std::min(engine::Time::unscaledDeltaTime(), maxDelta));
        co_await engine::Wait::NextFrame();
    }
    if (anim) anim->Stop();
    // Reset before the object is switched off, so the OnDisable this triggers finds nothing
    // playing and the count drops only once.
    routine_ = 0;
    playingClip_.clear();
    SetIsPlaying(false);
    if (clip == hide) gameObject().SetActive(false);
}

}  // namespace game
