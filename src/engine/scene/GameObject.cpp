/*
 * Keeps an object's tag, active state and components in step with the World. Each change is stored
 * in the object first and then reported, so World callbacks already read the new state. Changes of
 * activity, from SetActive or from a new parent, go through UpdateActiveInHierarchy, which passes
 * them down the tree.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    // Null stands for no previous tag: the object enters with its default one.
    world_->OnTagChanged(*this, nullptr);
}

GameObject::~GameObject() {
    components_.clear();  // while the object is whole: they leave the World's lists
    world_->UnindexObject(*this);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string previous = std::exchange(tag_, std::move(tag));
    world_->OnTagChanged(*this, &previous);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

// Only the flag on the topmost ancestor counts; one set on a child has no effect while it has a
// parent.
bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    return t->gameObject().persistentRoot_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    bool now = activeSelf_ && parentActive;
    // An unchanged result ends the descent: if a child is inactive by itself, toggling its parent
    // leaves it and everything below it untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        world_->OnObjectActivated(*this);
    else
        world_->OnObjectDeactivated(*this);
    // Children copy: a callback may re-parent.
    std::vector<Transform*> children = transform_.children();
    for (Transform* c : children)
        c->gameObject().UpdateActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner must be set before the steps below, since indexing and OnCreated may use it. The
    // reference stays valid if OnCreated adds more components, because the vector moves only the
    // owning pointers.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    world_->IndexComponent(ref);
    // Delayed calls asked for before it was attached (in its constructor) run from now on.
    if (!ref.delayed_.empty()) world_->Call(ref, kRoutineList);
    ref.OnCreated();
    if (!ref.destroyPending()) world_->AwakeComponent(ref);
}

int GameObject::SendMessage(std::string_view method) {
    int n = 0;
    // The size is read again on each pass, so components added by a called method are reached too.
    for (size_t i = 0; i < components_.size(); i++)
        if (!components_[i]->destroyPending() && components_[i]->CallMethod(method)) n++;
    return n;
}

}  // namespace engine
