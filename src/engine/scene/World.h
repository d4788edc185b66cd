#pragma once
// The World runs the game: it owns every object, the clock, input, physics and tweens, loads
// scenes from the scene table, and steps the frame loop.
//
// Frame order (World::Frame):
//   1. main-thread queue (work handed over by other threads), input
//   2. pending Start calls
//   3. fixed steps: as many steps of fixedDeltaTime (0.02 s) as the scaled time accumulated
//      allows (none at time scale 0); each runs FixedUpdate on every component, steps physics
//      and then delivers contact enter/stay/exit calls
//   4. pending Start calls (components created during the fixed steps), Update
//   5. routines and delayed calls
//   6. LateUpdate
//   7. tweens, then the animation systems
//   8. render systems
//   9. deferred destroys, then a requested scene load
// Within a phase, objects are called in creation order and components in the order they were
// added. Objects and components created during a phase join from the next phase that has not
// yet started for them (a new object gets its Start before its first Update).
//
// The phases walk lists, not the whole scene: a component joins the FixedUpdate, Update and
// LateUpdate lists when it starts and leaves each the first time it turns out not to override
// that call (the base call reports it); it is on the routine list while it has routines or
// delayed calls. Finds by type and by tag read indexes kept as components and objects come and
// go, so their cost grows with the matches, not with the scene.
//
// There is one current world per thread of control: constructing a World makes it current
// (World::Current()), destroying it clears that. Engine statics (Time, Input) read it.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/OrderedIndex.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTable.h"
#include "engine/time/Time.h"

#include <glm/vec2.hpp>

namespace engine {

class PhysicsWorld;
class TweenManager;
class InputSystem;

enum class FramePhase { Animation, Render };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    // Makes this world the current one (a world is current from its construction on).
    void MakeCurrent();

    // --- objects -------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds an instance of the prefab at the given world pose under parent.
    GameObject& Instantiate(const Prefab& prefab, glm::vec2 position = {0, 0}, float rotation = 0,
                            Transform* parent = nullptr);
    // Destroys at the end of this frame (with all children). Calling it again is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after delaySeconds of game time.
    void Destroy(GameObject& object, double delaySeconds);
    // Keeps the object's whole hierarchy (from its root) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Batch building: between BeginBuild and EndBuild, new components are not awoken; EndBuild
    // awakes and enables all of them in creation order. Batches nest.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // --- finding (active objects only, in creation order) --------------------------------
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        Component* best = nullptr;
        CreationKey bestKey;
        for (const OrderedIndex<Component>* group : GroupsOf(typeid(T), &IsA<T>)) {
            CreationKey key;
            Component* c = group->FirstWhere(&IsFindable, findSteps_, &key);
            if (c && (!best || key < bestKey)) {
                best = c;
                bestKey = key;
            }
        }
        return best ? dynamic_cast<T*>(best) : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<std::pair<CreationKey, T*>> found;
        VisitOfType<T>([&](T& c, CreationKey key) { found.emplace_back(key, &c); });
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& f : found)
            out.push_back(f.second);
        return out;
    }
    // Calls fn(T&) for every component FindObjectsOfType<T> gives, grouped by concrete type
    // rather than in creation order, without building a list: for a per-frame pass whose result
    // does not depend on the order (a sum, a count).
    template <class T, class Fn>
    void ForEachOfType(Fn&& fn) const {
        VisitOfType<T>([&](T& c, CreationKey) { fn(c); });
    }
    // The work finds have done in this world so far: objects and index entries looked at.
    // Finds by type and tag look at their matches only, so this grows with what they find,
    // never with the size of the scene (Find by name alone looks at every object).
    std::uint64_t findSteps() const { return findSteps_; }
    // How many components are on the list of a frame call now (those that override it, plus
    // any that have not yet been called since they started).
    std::size_t callListSize(CallList list) const { return calls_[list].size(); }
    // Every live object, active or not, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- scenes ----------------------------------------------------------------------------
    SceneTable& scenes() { return scenes_; }
    // Requests a load; it happens at the end of the current frame: every object that does not
    // survive loads is destroyed, then the new scene is built in one batch. Returns false (with
    // an error line) for a scene that is not in the table.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads at once, outside the frame loop (start-up, tools, tests).
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    bool sceneLoadPending() const { return pendingLoad_.has_value(); }
    // Called after every scene load, with the new scene's build index.
    int AddSceneLoadedListener(std::function<void(int buildIndex)> listener);
    void RemoveSceneLoadedListener(int id);

    // --- frame loop ------------------------------------------------------------------------
    // Runs one frame of realDeltaSeconds of real time.
    void Frame(double realDeltaSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputSystem& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    // Systems run each frame in their phase (animation after tweens, render last).
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);

    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void PostToMainThread(std::function<void()> fn);
    // Runs what other threads handed over (also done at the start of every frame).
    void DrainMainThreadQueue();

    // Called by the application when it goes to the background (true) or comes back.
    void SetApplicationPaused(bool paused);

private:
    friend class GameObject;
    friend class Component;

    void AwakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void OnObjectActivated(GameObject& o);
    void OnObjectDeactivated(GameObject& o);
    void FlushStarts();
    void RunFixedSteps();
    void RunPass(CallList list, void (Component::*call)());
    void TickRoutinesAndDelayedCalls();
    template <class Fn>
    void ForEachEnabled(Fn&& fn);
    void ProcessDestroys();
    // detachLater: leave the root among its parent's children and add it there instead.
    void DestroyNow(GameObject& o, std::vector<Transform*>* detachLater = nullptr);
    void DestroyComponentNow(Component& c);
    void EraseDead();
    // Indexes: a component is in its type's list from when it is attached until it is
    // destroyed; an object in its tag's list likewise.
    void IndexComponent(Component& c);
    void UnindexComponent(Component& c);
    void OnTagChanged(GameObject& o, const std::string* previous);  // null: a new object
    OrderedIndex<GameObject>& TagList(const std::string& tag);
    void UnindexObject(GameObject& o);
    void Call(Component& c, CallList list);
    void StopCalling(Component& c, CallList list);
    static bool IsFindable(const Component& c);
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    using TypeTest = bool (*)(const Component&);
    // Calls fn(T&, its creation key) for every findable component of type T, group by group.
    template <class T, class Fn>
    void VisitOfType(Fn&& fn) const {
        for (const OrderedIndex<Component>* group : GroupsOf(typeid(T), &IsA<T>))
            group->ForEach(
                [&](Component& c, CreationKey key) {
                    if (IsFindable(c)) fn(*dynamic_cast<T*>(&c), key);
                },
                findSteps_);
    }
    const std::vector<OrderedIndex<Component>*>& GroupsOf(std::type_index type,
                                                          TypeTest test) const;
    bool DoLoad(const SceneInfo& info);
    void RunSystems(FramePhase phase);

    std::vector<std::unique_ptr<GameObject>> objects_;
    bool someDied_ = false;  // objects_ holds destroyed objects to erase
    OrderedIndex<Component> calls_[kCallLists];
    // One list per concrete component type, and per looked-up type the lists of the concrete
    // types that derive from it (types not yet seen with a live component wait in unsorted).
    std::unordered_map<std::type_index, std::unique_ptr<OrderedIndex<Component>>> byType_;
    struct TypeQuery {
        TypeTest test;
        std::vector<OrderedIndex<Component>*> groups;
        std::vector<OrderedIndex<Component>*> unsorted;
    };
    mutable std::unordered_map<std::type_index, TypeQuery> queries_;
    std::unordered_map<std::string, std::unique_ptr<OrderedIndex<GameObject>>> byTag_;
    mutable std::uint64_t findSteps_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Transform*> leaving_;  // roots of a destroy batch, detached when it ends
    struct TimedDestroy {
        Ref<GameObject> target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroy_;
    int buildDepth_ = 0;

    SceneTable scenes_;
    struct PendingLoad {
        int index;
        std::string name;
    };
    std::optional<PendingLoad> pendingLoad_;
    int activeIndex_ = -1;
    std::string activeName_;
    std::vector<std::pair<int, std::function<void(int)>>> sceneLoaded_;
    int nextListenerId_ = 1;

    TimeState time_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    struct System {
        int id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;  // shared: it may remove itself while it runs
    };
    std::vector<System> systems_;
    std::vector<int> phaseIds_;  // reused by RunSystems

    std::mutex queueMutex_;
    std::deque<std::function<void()>> mainQueue_;

    World* previous_ = nullptr;
};

}  // namespace engine
