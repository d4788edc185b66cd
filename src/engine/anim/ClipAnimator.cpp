/*
 * Plays the states of a controller on an object and its children. While enabled it is stepped by
 * AnimationSystem: Advance moves the state's time, fires the events passed, writes the pose and
 * then tries one transition. A state is entered through Enter, which resolves the track targets,
 * raises entered_ and poses at once; Advance and FireEvents compare that counter to notice that an
 * event changed the state under them. values_ runs parallel to the controller's parameters, and
 * state_ is -1 while no state is entered.
 */
#include "engine/anim/ClipAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/LoopPass.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

ClipAnimator::~ClipAnimator() {
    // The step given to Join captures this, so it must leave the system before the object is gone.
    // After OnDisable joined_ is already null.
    if (joined_) AnimationSystem::Leave(*joined_, *this);
}

void ClipAnimator::SetController(std::shared_ptr<const ClipController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    targets_.clear();
    if (!controller_) return;
    // Only bools take their default; a trigger starts unset whatever its defaultValue says.
    for (const ClipParameter& p : controller_->parameters)
        values_.push_back(p.kind == ClipParameter::Kind::Bool && p.defaultValue);
    // While inactive, state_ stays -1, which makes OnEnable enter the default state later.
    if (isActiveAndEnabled()) Enter(controller_->defaultState, 0.0f);
}

bool ClipAnimator::LoadController(std::string_view name) {
    auto c = ClipController::Load(name);
    if (!c) {
        Log::Errorf("object '{}': clip animator '{}' could not be loaded", gameObject().name(),
                    name);
        return false;
    }
    SetController(std::move(c));
    return true;
}

const std::string& ClipAnimator::currentState() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[state_].name : none;
}

// time_ is not wrapped, so the result can pass 1: 5 seconds into a 2-second state gives 2.5. A
// zero-length state counts as finished.
float ClipAnimator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    float d = controller_->states[state_].duration;
    return d > 0.0f ? time_ / d : 1.0f;
}

// Returns an index valid for values_, or -1 when the name is unknown or of another kind. A missing
// name is warned about once per animator, even across controllers.
int ClipAnimator::Param(std::string_view name, ClipParameter::Kind kind) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0 || controller_->parameters[i].kind != kind) {
        const char* what = kind == ClipParameter::Kind::Trigger ? "trigger" : "bool";
        if (warned_.insert(std::string(what) + ":" + std::string(name)).second)
            Log::Warningf("object '{}': the clip animator has no {} parameter '{}'",
                          gameObject().name(), what, name);
        return -1;
    }
    return i;
}

void ClipAnimator::SetTrigger(std::string_view name) {
    if (int i = Param(name, ClipParameter::Kind::Trigger); i >= 0) values_[i] = 1;
}

void ClipAnimator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, ClipParameter::Kind::Trigger); i >= 0) values_[i] = 0;
}

bool ClipAnimator::IsTriggerSet(std::string_view name) const {
    int i = Param(name, ClipParameter::Kind::Trigger);
    return i >= 0 && values_[i];
}

void ClipAnimator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, ClipParameter::Kind::Bool); i >= 0) values_[i] = value;
}

bool ClipAnimator::GetBool(std::string_view name) const {
    int i = Param(name, ClipParameter::Kind::Bool);
    return i >= 0 && values_[i];
}

bool ClipAnimator::Play(std::string_view name, float normalizedTime) {
    int s = controller_ ? controller_->FindState(name) : -1;
    if (s < 0) {
        Log::Warningf("object '{}': the clip animator has no state '{}'", gameObject().name(),
                      name);
        return false;
    }
    Enter(s, std::max(0.0f, normalizedTime) * controller_->states[s].duration);
    return true;
}

// Walks down one child name per path segment: "arm/hand" finds arm, then hand below it. An empty
// path gives the animator's own object.
GameObject* ClipAnimator::Target(const std::string& path) {
    Transform* t = &transform();
    std::size_t start = 0;
    while (t && start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (!t) {
        if (warned_.insert("target:" + path).second)
            Log::Warningf("object '{}': the clip animator's target '{}' is not a child of it",
                          gameObject().name(), path);
        return nullptr;
    }
    return &t->gameObject();
}

void ClipAnimator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    fresh_ = true;
    ++entered_;
    targets_.clear();
    // A missing target still takes a slot, as null, which keeps targets_ aligned with the tracks
    // by index.
    for (const ClipTrack& tr : controller_->states[state].tracks)
        targets_.emplace_back(Target(tr.target));
    ApplyPose();
}

void ClipAnimator::ApplyPose() {
    const ClipState& s = controller_->states[state_];
    // At time 5 with duration 2, a looping state is sampled at 1 and a non-looping one is held at
    // 2.
    float t =
        s.loop && s.duration > 0.0f ? std::fmod(time_, s.duration) : std::min(time_, s.duration);
    for (std::size_t i = 0; i < s.tracks.size() && i < targets_.size(); ++i) {
        GameObject* go = targets_[i].get();
        if (!go || go->destroyPending()) continue;
        const ClipTrack& tr = s.tracks[i];
        glm::vec4 v = tr.Sample(t);
        switch (tr.property) {
            case ClipTrack::Property::Position:
                go->transform().SetLocalPosition({v.x, v.y});
                break;
            case ClipTrack::Property::Rotation:
                go->transform().SetLocalRotation(v.x);
                break;
            case ClipTrack::Property::Scale:
                go->transform().SetLocalScale({v.x, v.y});
                break;
            case ClipTrack::Property::Active:
                if (go->activeSelf() != (v.x > 0.5f)) go->SetActive(v.x > 0.5f);
                break;
            case ClipTrack::Property::Visible:
            case ClipTrack::Property::Color:
                for (Renderer* r : go->GetComponents<Renderer>()) {
                    if (tr.property == ClipTrack::Property::Visible) {
                        if (r->enabled() != (v.x > 0.5f)) r->SetEnabled(v.x > 0.5f);
                    } else {
                        r->SetColor(Color{v.r, v.g, v.b, v.a});
                    }
                }
                break;
        }
    }
}

void ClipAnimator::Call(const ClipEvent& e) {
    // Collected before any call, since a method may add or destroy components and upset a loop
    // over the live list.
    std::vector<Ref<Component>> comps;
    for (const auto& c : gameObject().components())
        comps.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& c : comps)
        if (c && !c->destroyPending() && c->HasMethod(e.method)) {
            any = true;
            c->CallMethod(e.method);
        }
    if (!any && warned_.insert("method:" + e.method).second)
        Log::Warningf(
            "object '{}': animation event '{}' of state '{}': no component has a method "
            "of that name",
            gameObject().name(), e.method, currentState());
}

// Fires events in (from, to], or from its start inclusive with includeFrom. The break relies on
// the events being sorted by time.
void ClipAnimator::FireEvents(float from, float to, bool includeFrom) {
    // The counter is compared as well as state_, because a method that plays the same state again
    // leaves state_ equal yet must end this pass.
    const unsigned entered = entered_;
    const auto& events = controller_->states[state_].events;
    for (const ClipEvent& e : events) {
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time >= from)) {
            Call(e);
            // A method that changed the state, or the controller, ends this pass.
            if (entered_ != entered || !controller_ || state_ < 0) return;
        }
    }
}

// Takes the first transition in list order that qualifies, so at most one per step. An empty
// condition list passes, so an exit time alone is enough.
bool ClipAnimator::TryTransition() {
    for (const ClipTransition& t : controller_->transitions) {
        // A from of -1 matches every state except the transition's own target, which keeps it from
        // restarting that state each frame.
        if (t.from == -1 ? t.to == state_ : t.from != state_) continue;
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        bool ok =
            std::all_of(t.conditions.begin(), t.conditions.end(), [&](const ClipCondition& c) {
                bool v = values_[c.parameter] != 0;
                return controller_->parameters[c.parameter].kind == ClipParameter::Kind::Trigger
                           ? v
                           : v == c.value;
            });
        if (!ok) continue;
        // Triggers are used up only by the transition taken; a failed attempt leaves them set for
        // a later frame.
        for (const ClipCondition& c : t.conditions)
            if (controller_->parameters[c.parameter].kind == ClipParameter::Kind::Trigger)
                values_[c.parameter] = 0;
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void ClipAnimator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    auto keep = controller_;  // an event may replace the controller
    const ClipState& s = controller_->states[state_];
    const unsigned entered = entered_;
    // Clamped at 0, so a negative speed holds the state still instead of playing it backwards.
    float d = std::max(0.0f, dt * speed * s.speed);
    float old = time_, now = old + d;
    time_ = now;
    bool fresh = fresh_;
    fresh_ = false;
    // A newly entered state gets a pass even when no time elapsed, so events at its start time
    // fire.
    if (fresh || d > 0.0f) {
        float dur = s.duration;
        if (s.loop && dur > 0.0f) {
            // Splits the step by loop. With duration 1, going from 0.8 to 2.3 covers 0.8 to 1,
            // then 0 to 1, then 0 to 0.3; passes after the first include time 0.
            long long first = LoopPass(old, dur);
            long long last = LoopPass(now, dur);
            first = std::max(first, last - 1000);  // a tiny duration must not stall the frame
            for (long long p = first; p <= last && entered_ == entered && controller_; ++p) {
                float from = p == first ? old - static_cast<float>(p) * dur : 0.0f;
                float to = p == last ? now - static_cast<float>(p) * dur : dur;
                FireEvents(std::max(0.0f, from), std::max(0.0f, to), fresh || p > first);
            }
        } else if (old < dur || fresh) {
            // A finished non-looping state fires nothing more. The fresh case still serves one
            // entered exactly at its end, such as a zero-length state.
            FireEvents(old, std::min(now, dur), fresh);
        }
    }
    if (entered_ != entered || !controller_ || state_ < 0) return;
    ApplyPose();
    // An event or the pose itself may have switched this object off; no transition is taken then.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    TryTransition();
}

void ClipAnimator::Awake() {
    if (!controller_ && !controllerName.empty()) LoadController(controllerName);
}

void ClipAnimator::OnEnable() {
    joined_ = &world();
    AnimationSystem::Join(*joined_, *this, [this] {
        Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
    // With keepStateOnDisable the old state goes on from its stored time; otherwise, or when none
    // was entered, the default state starts from 0.
    if (controller_ && (state_ < 0 || !keepStateOnDisable)) Enter(controller_->defaultState, 0.0f);
}

void ClipAnimator::OnDisable() {
    if (joined_) AnimationSystem::Leave(*joined_, *this);
    joined_ = nullptr;
}

}  // namespace engine
