#pragma once
// A prefab: a named recipe that fills a fresh object with children and components.
// World::Instantiate builds an instance in one batch, so the components' Awake runs only once
// the whole instance, with every field set, exists.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;

    bool valid() const { return static_cast<bool>(build); }
};

}  // namespace engine
