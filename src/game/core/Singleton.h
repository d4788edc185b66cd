#pragma once
// The per-class singleton base of the game's managers:
//
//   class GameManager : public game::Singleton<GameManager> { ... };
//   GameManager::Instance().CheckWin();
//
// Instance():
//   1. the kept instance, when it is live (a destroyed one, or one whose destroy has been
//      requested, counts as empty: after a scene change the next call finds the new scene's);
//   2. otherwise the first active T of the world in creation order (World::FindObjectOfType),
//      kept from now on;
//   3. with none, the error line "<T>is nothing" (T's class name without namespace, e.g.
//      "GameManageris nothing"), and a new empty object named after T with a T on it, kept;
//   4. the kept instance is returned.
//
// CheckInstance() runs when a T is attached to an object (OnCreated, before Awake, also inside
// a scene build): when Instance() is another component, this one is destroyed at once (its
// object stays, it gets no Awake). The first instance wins; later duplicates remove
// themselves. A T created on an inactive object while no instance exists is left alone: it is
// not replaced by a fresh empty one, and Instance() finds it once its object is active.
//
// T must derive from Singleton<T> (CRTP). Main thread only.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* kept = instance_.get(); kept && !kept->destroyPending()) return *kept;
        instance_.reset();
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            instance_ = found;
            return *found;
        }
        const std::string& name = TypeName();
        engine::Log::Error(name + "is nothing");
        engine::GameObject& object = world.CreateObject(name);
        T& created = object.template AddComponent<T>();
        instance_ = &created;
        return created;
    }

    // True when a live instance is kept right now (no search, no creation).
    static bool HasLiveInstance() {
        T* kept = instance_.get();
        return kept && !kept->destroyPending();
    }

    // The kept live instance, else the first active T of the current world, else nullptr: for
    // code that uses a service only when its scene has one (never makes one, logs nothing).
    static T* InScene() {
        if (HasLiveInstance()) return instance_.get();
        return engine::World::Current().FindObjectOfType<T>();
    }

    // T's class name without namespace or enclosing scopes ("GameManager").
    static const std::string& TypeName() {
        static const std::string name = PlainName(typeid(T).name());
        return name;
    }

protected:
    Singleton() = default;

    // Derived classes keep their own creation-time work out of here: the check must run first.
    void OnCreated() final { CheckInstance(); }

    void CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!HasLiveInstance() && !gameObject().activeInHierarchy()) return;
        if (&Instance() != self) world().Destroy(*this);
    }

private:
    static std::string PlainName(const char* mangled) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
        // Keep what follows the last "::" outside template arguments and parentheses.
        std::size_t start = 0;
        int depth = 0;
        for (std::size_t i = 0; i < full.size(); i++) {
            char c = full[i];
            if (c == '<' || c == '(') depth++;
            if (c == '>' || c == ')') depth--;
            if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
                start = i + 2;
                i++;
            }
        }
        return full.substr(start);
    }

    static inline engine::Ref<T> instance_;
};

}  // namespace game
