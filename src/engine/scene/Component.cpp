/*
 * Runs a component's timed work: routines resumed tick by tick, delayed calls fired by game time,
 * and methods looked up by name. StartRoutine and the Invoke calls append an entry and register
 * the component with the World under kRoutineList; TickRoutines and TickDelayedCalls then work
 * through those entries. Stopping and cancelling first set a flag and erasing is a separate step,
 * because running code may stop itself or add entries while its list is being walked. The
 * accessors for transform, world, name and tag forward to the owner, so they need an attached
 * component.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

Component::~Component() {
    DestroyAllRoutinesNow();
    // A component destroyed outside the World's destroy (an object that was never handed to
    // a World's ownership) must not stay on its lists.
    if (owner_) owner_->world().UnindexComponent(*this);
}

// An override that calls this base version takes itself off the list too, so overrides should
// leave it out. The same holds for Update and LateUpdate.
void Component::FixedUpdate() {
    world().StopCalling(*this, kFixedUpdateList);
}
void Component::Update() {
    world().StopCalling(*this, kUpdateList);
}
void Component::LateUpdate() {
    world().StopCalling(*this, kLateUpdateList);
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return owner_->CompareTag(t);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is stored before the checks below, so a component that is not awoken yet, or sits
    // on an inactive object, still remembers the setting although the World is not told now.
    enabled_ = on;
    if (!awoken_ || !owner_->activeInHierarchy() || destroyPending()) return;
    if (on)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && owner_->activeInHierarchy();
}

// Needs an attached component, since the owner's active state is read first. An invalid routine
// gives 0 without a log line.
RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner_->activeInHierarchy()) {
        Log::Errorf("Routine couldn't be started because the object '{}' is inactive",
                    owner_->name());
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    detail::RoutineHandle h = routine.release();
    // The slot goes in marked as running before the first resume, so a routine that stops itself
    // there is only flagged and its handle is not destroyed while it executes.
    routines_.push_back({id, h, true, false});
    if (owner_) world().Call(*this, kRoutineList);
    bool finished = detail::StartRoutineChain(h);
    // The vector may have grown while the routine ran: find the slot again by id.
    for (auto& slot : routines_) {
        if (slot.id != id) continue;
        slot.running = false;
        if (finished) slot.stopped = true;
        break;
    }
    CompactRoutines();
    return finished ? 0 : id;
}

// An unknown or already finished id matches no slot and changes nothing. A routine stopping itself
// stays in the list until its current resume returns.
void Component::StopRoutine(RoutineId id) {
    for (auto& slot : routines_)
        if (slot.id == id) slot.stopped = true;
    CompactRoutines();
}

void Component::StopAllRoutines() {
    for (auto& slot : routines_)
        slot.stopped = true;
    CompactRoutines();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineSlot& s) { return s.id == id && !s.stopped; });
}

int Component::runningRoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const RoutineSlot& s) { return !s.stopped; }));
}

void Component::TickRoutines() {
    // Only the routines present when the tick began; ones started meanwhile wait a frame.
    // Slots are not removed while ticking, so indices stay put.
    ticking_ = true;
    // Slots are reached by index, not by reference, because a resumed routine may start another
    // one and make the vector reallocate.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; i++) {
        if (routines_[i].stopped || routines_[i].running) continue;
        detail::RoutineHandle h = routines_[i].handle;
        routines_[i].running = true;
        bool finished = detail::TickRoutine(h);
        routines_[i].running = false;
        if (finished) routines_[i].stopped = true;
        // The routine just resumed may have deactivated or destroyed its own object; the remaining
        // routines must then not run in this tick.
        if (!owner_->activeInHierarchy() || destroyPending()) break;
    }
    ticking_ = false;
    CompactRoutines();
}

// Does nothing during a tick, which would otherwise lose its indices; TickRoutines calls it again
// once ticking_ is cleared. Outside a tick it frees the stopped slots and keeps those still
// running, such as an outer routine whose first run started this one.
void Component::CompactRoutines() {
    if (ticking_) return;
    for (auto& slot : routines_) {
        if (slot.stopped && !slot.running && slot.handle) {
            detail::DestroyRoutineChain(slot.handle);
            slot.handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineSlot& slot) { return slot.stopped && !slot.running; });
}

// Ignores the running and stopped flags, unlike CompactRoutines, and leaves no slot behind.
void Component::DestroyAllRoutinesNow() {
    for (auto& s : routines_)
        if (s.handle) detail::DestroyRoutineChain(s.handle);
    routines_.clear();
}

// A second method under the same name replaces the first.
void Component::ExposeMethod(std::string name, std::function<void()> method) {
    methods_[std::move(name)] = std::move(method);
}

// A name registered with an empty function also gives false here, although HasMethod reports true
// for it.
bool Component::CallMethod(std::string_view name) {
    auto it = methods_.find(std::string(name));
    if (it == methods_.end() || !it->second) return false;
    auto fn = it->second;  // the method may replace itself
    fn();
    return true;
}

bool Component::HasMethod(std::string_view name) const {
    return methods_.count(std::string(name)) > 0;
}

// The repeat of -1.0 marks a one-shot call. With no owner yet, as in a constructor, the entry just
// waits in the list and GameObject::Attach registers the component later.
void Component::Invoke(std::string name, double delaySeconds) {
    delayed_.push_back({std::move(name), Time::time() + delaySeconds, -1.0, {}});
    if (owner_) world().Call(*this, kRoutineList);
}

void Component::InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds) {
    // A negative interval is raised to 0, since a value below 0 would turn the entry into a
    // one-shot call.
    delayed_.push_back(
        {std::move(name), Time::time() + delaySeconds, std::max(0.0, repeatSeconds), {}});
    if (owner_) world().Call(*this, kRoutineList);
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    delayed_.push_back({std::move(name), Time::time() + delaySeconds, -1.0, std::move(call)});
    if (owner_) world().Call(*this, kRoutineList);
}

// Only flags the entries, so a delayed call may cancel itself or others while TickDelayedCalls
// walks the list; that method erases them at its end.
void Component::CancelInvoke(std::string_view name) {
    for (auto& d : delayed_)
        if (d.name == name) d.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& d : delayed_)
        d.cancelled = true;
}

bool Component::IsInvoking(std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const DelayedCall& d) { return d.name == name && !d.cancelled; });
}

bool Component::IsInvoking() const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [](const DelayedCall& d) { return !d.cancelled; });
}

// Fires each due entry at most once per tick. With due 2.0, repeat 0.5 and now 3.2, it fires once
// and due becomes 2.5; later ticks catch up one call at a time. Entries added by a call lie beyond
// n and wait for a later tick.
void Component::TickDelayedCalls(double now) {
    size_t n = delayed_.size();
    for (size_t i = 0; i < n && i < delayed_.size(); i++) {
        if (delayed_[i].cancelled || delayed_[i].due > now) continue;
        // Copies, because the call may add entries and move the vector's storage.
        std::function<void()> call = delayed_[i].call;
        std::string name = delayed_[i].name;
        // The entry is updated before the call, so a repeating call can cancel itself and a
        // one-shot no longer counts as invoking while it runs. Adding to due rather than to now
        // keeps the rhythm free of drift, and the minimum step makes due advance even for a repeat
        // of 0.
        if (delayed_[i].repeat >= 0.0)
            delayed_[i].due += std::max(delayed_[i].repeat, 1e-6);
        else
            delayed_[i].cancelled = true;
        if (call) {
            call();
        } else if (!CallMethod(name)) {
            Log::Errorf("Trying to Invoke method: {}.{} couldn't be called.", owner_->name(), name);
        }
        // Due entries not reached yet keep their due time and stay in the list.
        if (!owner_->activeInHierarchy() || destroyPending()) break;
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine
