#pragma once
// A keyed-clip animator for simple objects (spikes, rocks, doors, panels): plays the states of
// a ClipController (see ClipController.h and docs/animation.md) on its object and its
// children, driven by triggers and bools.
//
//   auto& anim = go.AddComponent<ClipAnimator>();
//   anim.LoadController("anim/spring");      // or controllerName before Awake
//   anim.SetTrigger("Bounce");                // the spring's compress-and-release state
//   anim.Play("Idle");                        // straight into a state
//
// Each frame, in the animation phase, the current state's time advances by the frame time
// (Time::deltaTime(), or the unscaled time with unscaledTime) times speed and the state's
// speed; the events passed are fired (once per pass, also when a frame jumps over several),
// the pose at the new time is applied, and then the first transition whose conditions hold is
// taken: the new state starts at time 0 and its pose shows in the same frame; its events at
// time 0 fire with the next step. One transition per frame. Play enters a state the same way.
//
// An event calls the named method (Component::ExposeMethod) on every component of the
// animator's object that has one; when none has, one warning per method name.
//
// Disabling stops the animator where it is (the pose stays); enabling it again restarts the
// default state, unless keepStateOnDisable. Parameters keep their values either way. Unknown
// parameter names are one warning per name.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class ClipAnimator : public Component {
public:
    ~ClipAnimator() override;

    std::string controllerName;  // content resource read at Awake when no controller is set
    float speed = 1.0f;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    void SetController(std::shared_ptr<const ClipController> controller);
    bool LoadController(std::string_view name);
    const ClipController* controller() const { return controller_.get(); }

    // Starts the state at normalizedTime (fraction of its duration); false with a warning when
    // there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    // Empty without a controller.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    float stateTime() const { return time_; }
    // Time over duration (grows past 1 while a looping state repeats).
    float normalizedTime() const;

    // One frame of dt seconds (what the animation phase calls).
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Param(std::string_view name, ClipParameter::Kind kind) const;
    void Enter(int state, float time);
    void ApplyPose();
    void FireEvents(float from, float to, bool includeFrom);
    void Call(const ClipEvent& e);
    GameObject* Target(const std::string& path);
    bool TryTransition();

    std::shared_ptr<const ClipController> controller_;
    std::vector<unsigned char> values_;  // per parameter
    int state_ = -1;
    float time_ = 0.0f;
    bool fresh_ = false;    // the next step's events include the state's start time
    unsigned entered_ = 0;  // counts Enter calls, to notice a state change inside an event
    std::vector<Ref<GameObject>> targets_;  // per track of the current state
    mutable std::set<std::string, std::less<>> warned_;
    World* joined_ = nullptr;
};

}  // namespace engine
