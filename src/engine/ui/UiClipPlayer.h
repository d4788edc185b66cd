#pragma once
// Plays a panel's named clips (UiClip) in real time: at time scale 0 they run on, so menus
// animate while a level is frozen. One clip plays at a time; Play starts it from time 0 and
// samples it at once.
//
// Driving: by default the player advances the clip by Time::unscaledDeltaTime() each frame (in
// Update) and, when the clip's time reaches its length, samples its end pose, stops and calls
// the end callback. Played with selfAdvance = false it only samples; the caller moves the time
// with SetTime (the page navigation's panels do, frame by frame).
//
// The rest position is the RectTransform's anchoredPosition when the player wakes; position
// keys are offsets from it. Alpha keys write the alpha of a CanvasGroup on the object (added
// when a clip with alpha keys first plays).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiClip.h"

namespace engine {

class UiClipPlayer : public Component {
public:
    glm::vec2 restPosition{0.0f, 0.0f};

    void AddClip(UiClip clip);  // replaces a clip of the same name
    const UiClip* GetClip(std::string_view name) const;
    // The clip's length (0 when there is none).
    float length(std::string_view name) const;

    // Starts the clip from time 0; false (and a warning naming the clip and the object) when
    // there is no clip of that name.
    bool Play(std::string_view name, std::function<void()> onEnd = {}, bool selfAdvance = true);
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    // Moves the current clip to time t (clamped to 0..length) and samples it.
    void SetTime(float t);
    // Applies the named clip's pose at time t without playing it.
    void SampleAt(std::string_view name, float t);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(const UiClip& clip, float t);

    std::vector<UiClip> clips_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool selfAdvance_ = true;
    std::function<void()> onEnd_;
};

}  // namespace engine
