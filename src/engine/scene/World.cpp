/*
 * Steps a game world frame by frame and carries its objects and components from creation to
 * destruction. New components pass through AwakeComponent, EnableComponent and FlushStarts, which
 * puts them on the call lists that RunPass walks. Destroy only marks and queues; ProcessDestroys
 * later runs the callbacks and takes the dead out of the indexes, and EraseDead then frees the
 * objects together. The queues hold Ref handles that are tested before use, since a target can die
 * while it waits. The current world is shared state, and Time and Input are rebound whenever it
 * changes.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// Every world alive, in the order they were made.
std::vector<World*> gLive;
}  // namespace

World::World() : input_(std::make_unique<InputSystem>()) {
    // Read before MakeCurrent overwrites gCurrent; afterwards the world would name itself as its
    // own predecessor.
    previous_ = gCurrent;
    gLive.push_back(this);
    MakeCurrent();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    tweens_ = std::make_unique<TweenManager>();
}

World::~World() {
    // The dying world is made current for its teardown, so OnDestroy code that asks for
    // World::Current(), Time or Input reaches the world its object belongs to.
    World* const wasCurrent = gCurrent;
    MakeCurrent();
    // End every object the way a destroy would, while physics and tweens still exist.
    for (size_t i = 0; i < objects_.size(); i++) {
        // DestroyNow takes the whole subtree, so only roots are handed to it. The size is read
        // again each turn because an OnDestroy may create objects, which are appended and met
        // later in this loop.
        GameObject& o = *objects_[i];
        if (o.alive() && !o.transform().parent()) DestroyNow(o);
    }
    EraseDead();
    objects_.clear();  // (none is left; the lists they would leave end before objects_ does)
    pendingDestroy_.clear();
    tweens_.reset();
    physics_.reset();
    // Worlds usually end in the reverse order of their making; one that ends earlier hands its
    // place in the chain to the worlds made after it, and the current world stays current.
    std::erase(gLive, this);
    // With worlds A, B and C made in that order, ending B first turns C's previous_ from B into A,
    // so ending C later makes A current instead of a freed world.
    for (World* w : gLive)
        if (w->previous_ == this) w->previous_ = previous_;
    World* const next = wasCurrent == this ? previous_ : wasCurrent;
    gCurrent = next;
    // With no world left both are bound to null, so neither keeps a pointer into the members freed
    // here.
    Time::Bind(next ? &next->time_ : nullptr);
    Input::Bind(next ? next->input_.get() : nullptr);
}

World& World::Current() {
    // A reference cannot stand for "no world", so this ends the program. Callers that can do
    // without a world use CurrentOrNull.
    if (!gCurrent) {
        Log::Error("No world is running: create an engine::World first");
        std::abort();
    }
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

void World::MakeCurrent() {
    gCurrent = this;
    Time::Bind(&time_);
    Input::Bind(input_.get());
}

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Passing false keeps the local values, so the new object starts with local position (0, 0),
    // rotation 0 and scale 1, exactly at its parent's pose.
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject& World::Instantiate(const Prefab& prefab, glm::vec2 position, float rotation,
                               Transform* parent) {
    // Components added by prefab.build are not awoken until EndBuild, so an Awake can find the
    // rest of the instance. Inside an outer batch, such as a scene build, they wait for the
    // outermost EndBuild.
    BeginBuild();
    GameObject& o = CreateObject(prefab.name, parent);
    // World values, so they are set after parenting: under an unrotated, unscaled parent at (5,
    // 0), a position of (2, 0) gives a local position of (-3, 0).
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    if (prefab.build) prefab.build(o);
    EndBuild();
    return o;
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending() || !object.alive()) return;
    // The whole subtree counts as going: finds and GetComponent skip it from now on.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkDestroyPending();
        for (auto& c : g->components_)
            c->MarkDestroyPending();
        for (Transform* t : g->transform().children())
            stack.push_back(&t->gameObject());
    }
    // Only the top object is queued; DestroyNow finds the descendants itself. As they are marked
    // pending too, a later Destroy on one of them returns early.
    pendingDestroy_.push_back(Ref<Object>(&object));
}

void World::Destroy(Component& component) {
    if (component.destroyPending() || !component.alive()) return;
    component.MarkDestroyPending();
    pendingDestroy_.push_back(Ref<Object>(&component));
}

void World::Destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    // Due in scaled time: called at 10.0 with a delay of 2.5, the object goes in the first frame
    // whose time reaches 12.5. At time scale 0 the wait does not advance.
    timedDestroy_.push_back({Ref<GameObject>(&object), time_.time + delaySeconds});
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because DoLoad looks at it on parentless objects only.
    object.transform().root().gameObject().persistentRoot_ = true;
}

void World::BeginBuild() {
    buildDepth_++;
}

void World::EndBuild() {
    // An EndBuild without its BeginBuild is ignored, which keeps the depth from going negative.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    // Swapped out so that an Awake which builds a batch of its own, for example through
    // Instantiate, fills a fresh list instead of growing the one being walked.
    batch.swap(pendingAwake_);
    for (Ref<Component>& r : batch) {
        Component* c = r.get();
        if (!c || c->awoken_ || c->destroyPending()) continue;
        if (!c->gameObject().activeInHierarchy()) continue;  // awoken when first activated
        AwakeComponent(*c);
    }
}

// --- lifecycle -------------------------------------------------------------------------------

void World::AwakeComponent(Component& c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(Ref<Component>(&c));
        return;
    }
    // Nothing is queued for an inactive object: OnObjectActivated comes back here for components
    // not yet awoken.
    if (c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    // Set before the call, so an Awake that switches its own object off and on cannot be run a
    // second time.
    c.awoken_ = true;
    c.Awake();
    // All tested again, because Awake itself may have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && c.alive() && !c.destroyPending() && c.gameObject().activeInHierarchy())
        EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    // enabledCalled_ pairs the callbacks: OnEnable is not repeated without an OnDisable between,
    // and a component that was never enabled gets no OnDisable.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // A component switched off and on before its Start is queued twice; FlushStarts skips the
    // second entry because started_ is set by then.
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::OnObjectActivated(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); i++) {
        Component& c = *o.components_[i];
        // Activity is tested on every turn, since a callback of an earlier component may have
        // deactivated the object again.
        if (c.destroyPending() || !o.activeInHierarchy()) continue;
        if (!c.awoken_) {
            AwakeComponent(c);  // deferred while building
        } else if (c.enabled_) {
            EnableComponent(c);
        }
    }
}

void World::OnObjectDeactivated(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); i++) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        // Routines go on ticking while a component is merely disabled, so DisableComponent leaves
        // them alone and deactivation has to stop them here, for disabled components too.
        c.StopAllRoutines();
    }
}

void World::FlushStarts() {
    // Index loop: a Start may add components, which queue behind. One that is not active and
    // enabled now is dropped: enabling it again queues it again.
    for (size_t i = 0; i < pendingStart_.size(); i++) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Call(*c, kFixedUpdateList);
        Call(*c, kUpdateList);
        Call(*c, kLateUpdateList);
        c->Start();
    }
    pendingStart_.clear();
}

void World::RunPass(CallList list, void (Component::*call)()) {
    calls_[list].Walk([call](Component& c) {
        // Disabled and inactive components stay on the list and are passed over at call time, so
        // switching them on or off needs no change to the lists.
        if (c.enabledCalled_ && c.started_ && c.gameObject().activeInHierarchy()) (c.*call)();
    });
}

void World::TickRoutinesAndDelayedCalls() {
    // Every awoken component of an active object, enabled or not.
    calls_[kRoutineList].Walk([this](Component& c) {
        GameObject& o = c.gameObject();
        if (c.awoken_ && o.activeInHierarchy()) {
            if (!c.delayed_.empty()) c.TickDelayedCalls(time_.time);
            // Activity is tested again because a delayed call may just have deactivated the
            // object.
            if (!c.routines_.empty() && o.activeInHierarchy()) c.TickRoutines();
        }
        // Outside the active test, so a component whose object was deactivated and whose work is
        // gone leaves the list as well.
        if (c.delayed_.empty() && c.routines_.empty()) StopCalling(c, kRoutineList);
    });
}

template <class Fn>
void World::ForEachEnabled(Fn&& fn) {
    // Both counts are taken up front, so objects and components added by fn are not visited in
    // this pass. The inner loop also checks the current size in case the component list shrinks.
    size_t n = objects_.size();
    for (size_t i = 0; i < n; i++) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        size_t m = o->components_.size();
        for (size_t j = 0; j < m && j < o->components_.size(); j++) {
            Component* c = o->components_[j].get();
            if (c->enabledCalled_ && c->started_ && c->alive()) fn(*c);
            if (!o->activeInHierarchy()) break;
        }
    }
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // What is left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01, and the next frame of 0.05 makes 0.06 and runs three. The step > 0
    // test keeps a zero step from looping forever.
    time_.fixedAccumulator += time_.deltaTime;
    // A small tolerance so that 0.02 s frames give exactly one step each despite rounding.
    while (step > 0.0 && time_.fixedAccumulator + 1e-9 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunPass(kFixedUpdateList, &Component::FixedUpdate);
        physics_->Step(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
    // The tolerance can take slightly too much: 0.0199999995 still passes for a step of 0.02 and
    // leaves -0.0000000005, which is dropped here.
    if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;
}

void World::Frame(double realDeltaSeconds) {
    // With a maximum of 0.1, a stall of 2 s counts as 0.1 s in both the scaled and the unscaled
    // clock, which also limits the fixed steps that follow. Negative input counts as 0.
    double dt = std::clamp(realDeltaSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime));
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.time += time_.deltaTime;

    DrainMainThreadQueue();
    input_->BeginFrame();
    FlushStarts();
    RunFixedSteps();
    FlushStarts();
    RunPass(kUpdateList, &Component::Update);
    TickRoutinesAndDelayedCalls();
    RunPass(kLateUpdateList, &Component::LateUpdate);
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunSystems(FramePhase::Animation);
    RunSystems(FramePhase::Render);

    // Due objects are only queued here, ahead of ProcessDestroys, so they still go in this frame.
    // The erase repeats the same test and also drops entries whose target has died some other way.
    if (!timedDestroy_.empty()) {
        for (auto& t : timedDestroy_)
            if (t.target && t.due <= time_.time) Destroy(*t.target);
        std::erase_if(timedDestroy_,
                      [&](const TimedDestroy& t) { return !t.target || t.due <= time_.time; });
    }
    ProcessDestroys();

    if (pendingLoad_) {
        // Copied and cleared before loading, so a LoadScene called while the new scene builds
        // stands as a request for the next frame. An index below 0 means the request was made by
        // name.
        PendingLoad load = *pendingLoad_;
        pendingLoad_.reset();
        const SceneInfo* info =
            load.index >= 0 ? scenes_.Find(load.index) : scenes_.Find(load.name);
        if (info) DoLoad(*info);
    }
}

// --- destroying ------------------------------------------------------------------------------

void World::ProcessDestroys() {
    // An OnDestroy may queue further destroys. They land in the emptied queue and are handled by
    // another turn, still within this call.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (Ref<Object>& r : batch) {
            Object* p = r.get();
            if (!p) continue;
            if (auto* g = dynamic_cast<GameObject*>(p))
                DestroyNow(*g, &leaving_);
            else if (auto* c = dynamic_cast<Component*>(p))
                DestroyComponentNow(*c);
        }
        // The batch's roots stayed among their parents' children until now.
        Transform::DetachAll(leaving_);
        leaving_.clear();
    }
    // Last, because the batches hold plain Transform pointers in leaving_, and the objects owning
    // them must exist until DetachAll has run.
    EraseDead();
}

// Works in passes over the whole subtree: first everything is disabled, then each OnDestroy runs,
// then the objects are unindexed and killed. During any OnDestroy all the subtree's objects are
// therefore still alive, though components handled earlier are not.
void World::DestroyNow(GameObject& root, std::vector<Transform*>* detachLater) {
    if (!root.alive()) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        g->MarkDestroyPending();
        const auto& kids = g->transform().children();
        // Pushed in reverse so that the stack yields children in order: for children A and B the
        // result is root, A, A's descendants, B. Children destroyed earlier in the same batch may
        // still be attached and are skipped.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->gameObject().alive()) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            c->MarkDestroyPending();
            DisableComponent(*c);
            c->DestroyAllRoutinesNow();
        }
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); i++) {
            Component& c = *g->components_[i];
            // A component that was never awoken gets no OnDestroy, matching the Awake it never
            // had.
            if (c.awoken_ && c.alive()) c.OnDestroy();
            // Done a second time because OnDestroy may have started new routines.
            c.DestroyAllRoutinesNow();
            UnindexComponent(c);
            c.Kill();
        }
    }
    // With detachLater, a thousand siblings destroyed in one batch leave their parent in a single
    // pass over its children. DoLoad and the destructor pass no list, so there the root is
    // detached at once.
    if (detachLater && root.transform().parent())
        detachLater->push_back(&root.transform());
    else
        root.transform().DetachFromParent();
    for (GameObject* g : subtree) {
        UnindexObject(*g);
        g->Kill();
    }
    someDied_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (!c.alive()) return;
    DisableComponent(c);
    c.DestroyAllRoutinesNow();
    if (c.awoken_) c.OnDestroy();
    c.DestroyAllRoutinesNow();
    UnindexComponent(c);
    c.Kill();
    // The erase frees the component, so it comes last and c must not be touched after it.
    auto& comps = c.gameObject().components_;
    std::erase_if(comps, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::EraseDead() {
    // The flag spares frames without a destroyed object the scan of the whole list.
    if (!someDied_) return;
    someDied_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

// --- finding ---------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        findSteps_++;
        if (o->activeInHierarchy() && !o->destroyPending() && o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Looks in the map directly rather than through TagList, which would add an empty list for a
    // tag nobody uses.
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    return it->second->FirstWhere(
        [](const GameObject& o) { return o.activeInHierarchy() && !o.destroyPending(); },
        findSteps_);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    it->second->ForEach(
        [&](GameObject& o, CreationKey) {
            if (o.activeInHierarchy() && !o.destroyPending()) out.push_back(&o);
        },
        findSteps_);
    return out;
}

// --- indexes ---------------------------------------------------------------------------------

bool World::IsFindable(const Component& c) {
    // Whether the component is enabled plays no part: a disabled one on an active object is found.
    const GameObject& o = c.gameObject();
    return !c.destroyPending() && o.activeInHierarchy() && !o.destroyPending();
}

void World::IndexComponent(Component& c) {
    // typeid gives the concrete type of c only once its construction is complete, so this must not
    // be called from a base constructor.
    auto& group = byType_[std::type_index(typeid(c))];
    // A new group is tested against the queries made so far; queries made later collect it from
    // byType_ in GroupsOf. It enters each query by one of these ways only, so no find meets it
    // twice.
    if (!group) {
        group = std::make_unique<OrderedIndex<Component>>();
        for (auto& [type, query] : queries_)
            if (query.test(c)) query.groups.push_back(group.get());
    }
    c.typeList_ = group.get();
    group->Add(c, {c.gameObject().instanceId(), c.instanceId()}, c.typeSlot_);
}

void World::UnindexComponent(Component& c) {
    for (int list = 0; list < kCallLists; list++)
        calls_[list].Remove(c.callSlots_[list]);
    if (c.typeList_) c.typeList_->Remove(c.typeSlot_);
}

const std::vector<OrderedIndex<Component>*>& World::GroupsOf(std::type_index type,
                                                             TypeTest test) const {
    // The first lookup of a type puts every known group in unsorted. Later lookups test only the
    // groups still waiting there, as one sample settles a whole group: its components share one
    // concrete type.
    auto [it, made] = queries_.try_emplace(type);
    TypeQuery& query = it->second;
    if (made) {
        query.test = test;
        for (const auto& [concrete, group] : byType_)
            query.unsorted.push_back(group.get());
    }
    // A concrete type is told apart by one of its live components; until one lives again its
    // list waits here (it holds nothing to find meanwhile).
    if (!query.unsorted.empty()) {
        std::erase_if(query.unsorted, [&](OrderedIndex<Component>* group) {
            Component* sample =
                group->FirstWhere([](const Component&) { return true; }, findSteps_);
            if (!sample) return false;
            if (query.test(*sample)) query.groups.push_back(group);
            return true;
        });
    }
    return query.groups;
}

void World::Call(Component& c, CallList list) {
    // The object's id comes before the component's, so a walk follows the creation of objects and
    // then of components, whatever order they were started in.
    calls_[list].Add(c, {c.gameObject().instanceId(), c.instanceId()}, c.callSlots_[list]);
}

void World::StopCalling(Component& c, CallList list) {
    calls_[list].Remove(c.callSlots_[list]);
}

OrderedIndex<GameObject>& World::TagList(const std::string& tag) {
    auto& list = byTag_[tag];
    if (!list) list = std::make_unique<OrderedIndex<GameObject>>();
    return *list;
}

void World::OnTagChanged(GameObject& o, const std::string* previous) {
    // The old tag has to be passed in because o.tag() already gives the new one. Removal comes
    // first since both lists use the same tagSlot_.
    if (previous) TagList(*previous).Remove(o.tagSlot_);
    if (o.alive()) TagList(o.tag()).Add(o, {o.instanceId(), 0}, o.tagSlot_);
}

void World::UnindexObject(GameObject& o) {
    if (o.tagSlot_ != OrderedIndex<GameObject>::kNone) TagList(o.tag()).Remove(o.tagSlot_);
}

// --- scenes ----------------------------------------------------------------------------------

bool World::LoadScene(int buildIndex) {
    if (!scenes_.Find(buildIndex)) {
        Log::Errorf(
            "Scene with build index {} couldn't be loaded because it is not in the scene table",
            buildIndex);
        return false;
    }
    // A second request in the same frame replaces the first, so the last one wins.
    pendingLoad_ = PendingLoad{buildIndex, {}};
    return true;
}

bool World::LoadScene(std::string_view name) {
    if (!scenes_.Find(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it is not in the scene table", name);
        return false;
    }
    pendingLoad_ = PendingLoad{-1, std::string(name)};
    return true;
}

bool World::LoadSceneNow(int buildIndex) {
    const SceneInfo* info = scenes_.Find(buildIndex);
    if (!info) {
        Log::Errorf(
            "Scene with build index {} couldn't be loaded because it is not in the scene table",
            buildIndex);
        return false;
    }
    return DoLoad(*info);
}

bool World::LoadSceneNow(std::string_view name) {
    const SceneInfo* info = scenes_.Find(name);
    if (!info) {
        Log::Errorf("Scene '{}' couldn't be loaded because it is not in the scene table", name);
        return false;
    }
    return DoLoad(*info);
}

bool World::DoLoad(const SceneInfo& infoRef) {
    SceneInfo info = infoRef;  // the table may change while the scene builds
    for (size_t i = 0; i < objects_.size(); i++) {
        GameObject& o = *objects_[i];
        // Only roots are tested, and their subtrees share their fate. Without a parent there is
        // nothing to detach later.
        if (o.alive() && !o.transform().parent() && !o.persistentRoot_) DestroyNow(o);
    }
    // Also handles destroys that were already queued or were asked for by an OnDestroy above, so
    // the old scene is gone before the new one is built.
    ProcessDestroys();
    // Entries of surviving objects stay: their pending Start calls and timed destroys carry over
    // into the new scene.
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    std::erase_if(timedDestroy_, [](const TimedDestroy& t) { return !t.target; });
    activeIndex_ = info.buildIndex;
    activeName_ = info.name;
    BeginBuild();
    if (info.build) info.build(*this);
    EndBuild();
    // A copy, so a listener may add or remove listeners while they are called; such changes count
    // from the next load. Awake and OnEnable have normally run by now, while Start waits for the
    // next FlushStarts.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners)
        fn(info.buildIndex);
    return true;
}

int World::AddSceneLoadedListener(std::function<void(int)> listener) {
    int id = nextListenerId_++;
    sceneLoaded_.emplace_back(id, std::move(listener));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [&](const auto& p) { return p.first == id; });
}

// --- systems and the main-thread queue -------------------------------------------------------

int World::AddSystem(FramePhase phase, std::function<void()> system) {
    // Systems and scene listeners draw from one counter, so an id is not shared between the two.
    int id = nextListenerId_++;
    systems_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(system))});
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void World::RunSystems(FramePhase phase) {
    // A system may add or remove systems while it runs: walk the ones of this phase as they
    // were when the phase began, skipping any removed on the way.
    std::vector<int> ids;
    ids.swap(phaseIds_);  // reused from frame to frame (a nested run makes its own)
    ids.clear();
    for (const System& s : systems_)
        if (s.phase == phase) ids.push_back(s.id);
    for (int id : ids) {
        // Looked up afresh by id, because an earlier system may have changed systems_ and moved
        // its entries.
        auto it = std::find_if(systems_.begin(), systems_.end(),
                               [id](const System& s) { return s.id == id; });
        if (it == systems_.end()) continue;
        std::shared_ptr<std::function<void()>> fn = it->fn;
        (*fn)();
    }
    phaseIds_.swap(ids);
}

void World::PostToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    mainQueue_.push_back(std::move(fn));
}

void World::DrainMainThreadQueue() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (mainQueue_.empty()) return;  // the usual frame: nothing handed over, nothing made
    }
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        work.swap(mainQueue_);
    }
    // Run without the lock, so a function may post another one without deadlocking; that one waits
    // for the next drain.
    for (auto& fn : work)
        fn();
}

void World::SetApplicationPaused(bool paused) {
    // Components that have not started or are disabled are not told of the change.
    ForEachEnabled([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
