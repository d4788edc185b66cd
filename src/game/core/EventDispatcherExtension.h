#pragma once
// The event bus operations as members of a component: the component is the listener or the
// sender. Mix it into a component class:
//
//   class BalanceText : public engine::Component, public
//   game::EventDispatcherExtension<BalanceText> {
//       void OnEnable() override { RegisterListener(EventID::UpdateCoin, &BalanceText::OnCoin); }
//       void OnDisable() override { RemoveListener(EventID::UpdateCoin, &BalanceText::OnCoin); }
//       void OnCoin(engine::Component* sender, const std::any& param);
//   };
//   ...
//   PostEvent(EventID::UpdateCoin);            // sender = this component
//
// Everything goes to EventDispatcher, with its rules.
#include <any>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"
#include "game/core/EventDispatcher.h"

namespace game {

template <class Derived>
class EventDispatcherExtension {
public:
    template <class C>
    void RegisterListener(EventID id, EventDispatcher::Method<C> op) {
        EventDispatcher::RegisterListener(self(), id, op);
    }
    void RegisterListener(EventID id, std::uintptr_t key, EventDispatcher::Callback handler) {
        EventDispatcher::RegisterListener(self(), id, key, std::move(handler));
    }
    template <class C>
    void RemoveListener(EventID id, EventDispatcher::Method<C> op) {
        EventDispatcher::RemoveListener(self(), id, op);
    }
    void RemoveListener(EventID id, std::uintptr_t key) {
        EventDispatcher::RemoveListener(self(), id, key);
    }
    void PostEvent(EventID id, const std::any& param = {}) {
        EventDispatcher::PostEvent(self(), id, param);
    }

protected:
    EventDispatcherExtension() = default;
    ~EventDispatcherExtension() = default;

private:
    Derived* self() {
        static_assert(std::is_base_of_v<engine::Component, Derived>,
                      "EventDispatcherExtension is for components");
        return static_cast<Derived*>(this);
    }
};

}  // namespace game
