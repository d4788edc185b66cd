/*
 * Stores clips by name and writes the sampled pose to the object's components. Play, SetTime,
 * SampleAt and Update all end in Apply; the playing state is kept as a name, so the clip is looked
 * up afresh each time.
 */
#include "engine/ui/UiClipPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiClipPlayer::Awake() {
    if (const RectTransform* rt = gameObject().GetComponent<RectTransform>())
        restPosition = rt->anchoredPosition;
}

void UiClipPlayer::AddClip(UiClip clip) {
    for (UiClip& c : clips_)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    // Appending can move the stored clips, so a pointer from GetClip must not be kept across
    // AddClip.
    clips_.push_back(std::move(clip));
}

const UiClip* UiClipPlayer::GetClip(std::string_view name) const {
    for (const UiClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

float UiClipPlayer::length(std::string_view name) const {
    const UiClip* c = GetClip(name);
    return c ? c->length : 0.0f;
}

// An unknown name leaves a running clip untouched. A successful Play replaces the previous onEnd
// without calling it.
bool UiClipPlayer::Play(std::string_view name, std::function<void()> onEnd, bool selfAdvance) {
    const UiClip* clip = GetClip(name);
    if (!clip) {
        Log::Warningf("UiClipPlayer on '{}': no clip named '{}'", gameObject().name(), name);
        return false;
    }
    current_ = clip->name;
    time_ = 0.0f;
    playing_ = true;
    selfAdvance_ = selfAdvance;
    onEnd_ = std::move(onEnd);
    Apply(*clip, 0.0f);
    return true;
}

void UiClipPlayer::Stop() {
    playing_ = false;
    onEnd_ = nullptr;
}

// Leaves playing_ alone and does not call onEnd_, even at the end of the clip.
void UiClipPlayer::SetTime(float t) {
    const UiClip* clip = GetClip(current_);
    if (!clip) return;
    time_ = std::clamp(t, 0.0f, clip->length);
    Apply(*clip, time_);
}

void UiClipPlayer::SampleAt(std::string_view name, float t) {
    if (const UiClip* clip = GetClip(name)) Apply(*clip, std::clamp(t, 0.0f, clip->length));
}

void UiClipPlayer::Update() {
    if (!playing_ || !selfAdvance_) return;
    const UiClip* clip = GetClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    // Capped so the last sample lands on the end pose: 0.24 + 0.02 with length 0.25 gives 0.25.
    time_ = std::min(time_ + Time::unscaledDeltaTime(), clip->length);
    Apply(*clip, time_);
    if (time_ >= clip->length) {
        playing_ = false;
        // The callback is moved out before it runs, so it may call Play again without its new
        // onEnd_ being wiped.
        auto done = std::move(onEnd_);
        onEnd_ = nullptr;
        if (done) done();
    }
}

void UiClipPlayer::Apply(const UiClip& clip, float t) {
    GameObject& o = gameObject();
    if (!clip.position.empty())
        if (RectTransform* rt = o.GetComponent<RectTransform>())
            rt->anchoredPosition = restPosition + clip.PositionAt(t);
    if (!clip.scale.empty()) o.transform().SetLocalScale(clip.ScaleAt(t));
    if (!clip.alpha.empty()) {
        CanvasGroup* g = o.GetComponent<CanvasGroup>();
        if (!g) g = &o.AddComponent<CanvasGroup>();
        g->alpha = clip.AlphaAt(t);
    }
}

}  // namespace engine
