#pragma once
// The screen transition that covers the view during a scene change (a singleton; its object
// survives scene loads: Awake gives it a KeepAlive marker when it has none).
//
// Two named animation states, played in unscaled time so that they also run while a level is
// frozen at time scale 0:
//   "TransitionMaskIn"   cover() rises from where it is to 1 over maskInDuration seconds; when
//                        the screen is covered, EndFadeAction() runs.
//   "TransitionMaskOut"  cover() falls to 0 over maskOutDuration seconds, then the state is
//                        "Idle".
// The mask is a full-screen black rect of alpha cover(), drawn over the world and the UI by the
// world's render system (bound as soon as there is one).
//
// StartFade(action): fadeDone = false; myAction = action; play "TransitionMaskIn". A second
// StartFade before the screen is covered replaces the action (the mask goes on from where it
// is). EndFadeAction(): fadeDone = true; runs myAction (once). EndFade(): play
// "TransitionMaskOut". EndFade runs by itself when a scene has been loaded after the covering
// finished.
#include <functional>
#include <string>

#include "game/core/Singleton.h"

namespace engine {
class RenderSystem;
}

namespace game {

class TransitionFX : public Singleton<TransitionFX> {
public:
    static inline const std::string kIdle = "Idle";
    static inline const std::string kMaskIn = "TransitionMaskIn";
    static inline const std::string kMaskOut = "TransitionMaskOut";

    // Scene-set values.
    float maskInDuration = 0.35f;   // seconds of real time
    float maskOutDuration = 0.35f;  // seconds of real time

    // The action run when the screen is covered.
    std::function<void()> myAction;
    // True once the covering has finished and its action has run.
    static inline bool fadeDone = false;

    void StartFade(std::function<void()> action);
    void EndFade();
    void EndFadeAction();

    const std::string& state() const { return *state_; }
    float cover() const { return cover_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void BindMask();

private:
    void Play(const std::string& state) { state_ = &state; }

    const std::string* state_ = &kIdle;
    float cover_ = 0.0f;
    int sceneListener_ = 0;
    engine::RenderSystem* maskSystem_ = nullptr;
    int maskOverlay_ = 0;
};

}  // namespace game
