#pragma once
// Components: the behaviour attached to game objects.
//
// Lifecycle, as the frame loop calls it (see docs/architecture.md for the whole frame order):
//   Awake      once, when the component is created on an active object (or, on an inactive one,
//              when the object first becomes active). Objects built together (a scene load, a
//              prefab instance) are all created first and then awoken in creation order, so
//              Awake sees every field and every sibling object already set.
//   OnEnable   after Awake, and whenever the component or its object becomes enabled/active.
//   Start      once, before the component's first FixedUpdate or Update, when enabled.
//   FixedUpdate, Update, LateUpdate  each fixed step / frame while enabled on an active object.
//   OnDisable  when the component is disabled, its object deactivated, or before OnDestroy.
//   OnDestroy  when it is destroyed (end of the frame of Destroy), if it had been awoken.
// A deactivated object gets no calls at all: its routines stop and its delayed calls wait.
// A disabled component gets no per-frame calls, but its routines and delayed calls go on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

using RoutineId = std::uint64_t;

template <class T>
class OrderedIndex;

// The World's lists of components to call in a frame phase (see World.h).
enum CallList : int { kFixedUpdateList, kUpdateList, kLateUpdateList, kRoutineList, kCallLists };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awoken, and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines (see engine/time/Routine.h). StartRoutine runs the routine at once up to its
    // first wait; it returns 0 when the routine already finished there. A routine cannot be
    // started on an inactive object (an error line, and it is dropped).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    int runningRoutineCount() const;

    // Named methods: what delayed calls and animation events call by name.
    void ExposeMethod(std::string name, std::function<void()> method);
    // Calls the method by that name; false (and nothing else) when there is none.
    bool CallMethod(std::string_view name);
    bool HasMethod(std::string_view name) const;

    // Delayed calls by name, in game time: they stand still at time scale 0. The method is
    // looked up by name when the call fires (an error line when there is none by then).
    void Invoke(std::string name, double delaySeconds);
    void InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds);
    // Same with the call given directly; CancelInvoke(name) still cancels it.
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    friend class World;
    friend class GameObject;

    // Runs when the component is attached to its object, before Awake (even inside a batch
    // build). For mechanisms that must act at creation, such as a singleton removing a
    // duplicate of itself; a component destroyed here gets no Awake.
    virtual void OnCreated() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base calls take the component off the World's list for that call.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact calls, delivered after the physics step that saw the change (see
    // engine/physics). Collision calls carry the contact; trigger calls the other collider.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // A renderer of this object came into or left the view of a camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // The application lost (true) or regained (false) the foreground.
    virtual void OnApplicationPause(bool) {}

private:
    struct RoutineSlot {
        RoutineId id;
        detail::RoutineHandle handle;
        bool running = false;  // being resumed right now: stopping it must wait
        bool stopped = false;
    };
    struct DelayedCall {
        std::string name;
        double due;
        double repeat;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    void TickRoutines();
    void TickDelayedCalls(double now);
    void CompactRoutines();
    void DestroyAllRoutinesNow();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool ticking_ = false;
    // Where this component is in the World's lists (~0u: not on it).
    std::uint32_t callSlots_[kCallLists] = {~0u, ~0u, ~0u, ~0u};
    std::uint32_t typeSlot_ = ~0u;
    OrderedIndex<Component>* typeList_ = nullptr;
    std::vector<RoutineSlot> routines_;
    std::vector<DelayedCall> delayed_;
    std::unordered_map<std::string, std::function<void()>> methods_;
    static inline RoutineId nextRoutineId_ = 1;
};

}  // namespace engine
