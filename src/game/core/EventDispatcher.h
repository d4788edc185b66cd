#pragma once
// The game's event bus: one process-wide table from EventID to an ordered list of handlers.
// Components tell each other through it that balances, skins, magnets, deaths or arena levels
// changed. Main thread only; nothing is locked.
//
// A handler takes (sender component, parameter) and returns nothing. The parameter is a
// std::any; an empty one means "no parameter".
//
// Handler identity, used for removal, is the pair (listening object, operation):
// - a member handler: RegisterListener(this, EventID::UpdateCoin, &BalanceText::OnCoin). The
//   operation is the member-function pointer;
// - a callable: RegisterListener(this, EventID::UpdateCoin, key, [](auto*, auto&) {...}) with an
//   explicit key chosen by the caller; (listener, key) is its identity. The listener may be
//   null for a handler that belongs to no object.
// Registering the same pair twice stores it twice; RemoveListener removes one registration.
//
// Delivery (PostEvent):
// - With no handler registered for the event, the warning line
//   "PostEvent, event : <name>, no listener for this event" is written and nothing else happens.
// - Otherwise the handlers are called in registration order, each once, with (sender, param).
//   The walk covers the handlers registered when the post began: one registered during the
//   post is first called by the next post.
// - A handler whose listener (an engine::Object) has been destroyed is skipped.
// - A handler removed during the post (by RemoveListener or ClearAllListener) is not called
//   any more in that post if it had not been reached yet; removing a handler never makes the
//   post skip or repeat any other handler.
// - A handler that throws is reported with "Error when PostEvent : <name>, message : <what>"
//   and removed for good; the post goes on with the next handler.
// - Handlers may post further events; such nested posts are delivered at once, depth first.
//
// RemoveListener on an event with no handler at all writes the warning line
// "RemoveListener, event : <name>, no listener found"; removing a handler that is not
// registered for an event that has others does nothing.
//
// An event whose last handler is removed counts as having no handler (the warning lines above
// apply to it). ClearAllListener empties the whole table; scene routing does so before every
// scene load, so handlers never outlive their scene and components of objects that survive
// scene loads register again.
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/EventID.h"

namespace engine {
class Component;
}

namespace game {

class EventDispatcher {
public:
    using Callback = std::function<void(engine::Component* sender, const std::any& param)>;
    template <class C>
    using Method = void (C::*)(engine::Component* sender, const std::any& param);

    // Appends the member handler op of listener (no duplicate check).
    template <class T, class C>
    static void RegisterListener(T* listener, EventID id, Method<C> op) {
        static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the listener");
        if (!listener || !op) return;
        Add(id, MemberEntry(static_cast<C*>(listener), op));
    }
    // Appends a callable with an explicit identity key (no duplicate check).
    static void RegisterListener(engine::Object* listener, EventID id, std::uintptr_t key,
                                 Callback handler);

    // Removes the first registration of (listener, op) for the event.
    template <class T, class C>
    static void RemoveListener(T* listener, EventID id, Method<C> op) {
        static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the listener");
        Entry probe = MemberEntry(static_cast<C*>(listener), op);
        Remove(id, probe);
    }
    // Removes the first registration of (listener, key) for the event.
    static void RemoveListener(engine::Object* listener, EventID id, std::uintptr_t key);

    // Delivers to every handler of the event (see above). param empty = no parameter.
    static void PostEvent(engine::Component* sender, EventID id, const std::any& param = {});
    // Called at the start of every post of a known event, before its handlers (tools count the
    // traffic). Main thread only.
    static inline std::function<void(EventID)> onPost;

    // Empties the whole table.
    static void ClearAllListener();

    // True when the event has at least one registration (destroyed listeners included).
    static bool HasListener(EventID id);
    // Registrations of the event (destroyed listeners included).
    static int ListenerCount(EventID id);

private:
    // Raw bytes of a member-function pointer (or of a key), compared for identity.
    using OpBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = void (*)(void* listener, const OpBytes& op, engine::Component* sender,
                             const std::any& param);

    struct Entry {
        void* listener = nullptr;    // identity, and `this` of a member handler
        const void* kind = nullptr;  // which class a member handler belongs to, or "keyed"
        alignas(void*) OpBytes op{};
        Invoker invoke = nullptr;                       // member handlers
        std::shared_ptr<const Callback> callback;       // callables
        std::shared_ptr<const engine::LifeToken> life;  // empty: not an engine::Object
        bool removed = false;                           // removed while a post walks the list
    };

    template <class C>
    static inline const char kMemberKind = 0;
    static inline const char kKeyedKind = 0;

    template <class C>
    static Entry MemberEntry(C* listener, Method<C> op) {
        static_assert(sizeof(Method<C>) <= sizeof(OpBytes), "member-function pointer too large");
        Entry e;
        e.listener = static_cast<void*>(listener);
        e.kind = &kMemberKind<C>;
        std::memcpy(e.op.data(), &op, sizeof op);
        e.invoke = &InvokeMember<C>;
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            if (listener) e.life = listener->lifeToken();
        }
        return e;
    }

    template <class C>
    static void InvokeMember(void* listener, const OpBytes& op, engine::Component* sender,
                             const std::any& param) {
        // Copied out first: op lives in the handler list, which the handler may grow.
        Method<C> m;
        std::memcpy(&m, op.data(), sizeof m);
        (static_cast<C*>(listener)->*m)(sender, param);
    }

    struct Slot;
    static Slot* SlotFor(EventID id, const char* operation);
    static void Add(EventID id, Entry entry);
    static void Remove(EventID id, const Entry& probe);
    static void DropThrowing(Slot& slot, EventID id, std::size_t index, const char* message);
};

}  // namespace game
