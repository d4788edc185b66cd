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
// There is one current world per thread of control: constructing a World makes it current
// (World::Current()), destroying it clears that. Engine statics (Time, Input) read it.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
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
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy() || o->destroyPending()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy() || o->destroyPending()) continue;
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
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
    template <class Fn>
    void ForEachEnabled(Fn&& fn);
    void ProcessDestroys();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void EraseDead();
    bool DoLoad(const SceneInfo& info);
    void RunSystems(FramePhase phase);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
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
        std::function<void()> fn;
    };
    std::vector<System> systems_;

    std::mutex queueMutex_;
    std::deque<std::function<void()>> mainQueue_;

    World* previous_ = nullptr;
};

}  // namespace engine
