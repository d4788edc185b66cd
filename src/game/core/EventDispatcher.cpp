#include "game/core/EventDispatcher.h"

#include <cstring>
#include <exception>

#include "engine/base/Log.h"

namespace game {

// One event's handlers. While a post walks the list, removed entries are only marked (so that
// positions stay put for every walk in progress, nested ones included); they are erased once
// the outermost walk of the event is over.
struct EventDispatcher::Slot {
    std::vector<Entry> entries;
    int live = 0;     // entries not marked removed; 0 = the event has no handler
    int walking = 0;  // posts of this event in progress
    bool marked = false;

    void MarkRemoved(Entry& e) {
        e.removed = true;
        live--;
        marked = true;
    }
    void EraseAt(std::size_t i) {
        if (walking > 0) {
            MarkRemoved(entries[i]);
        } else {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            live--;
        }
    }
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
        marked = false;
    }
};

namespace {

bool SameHandler(const auto& a, const auto& b) {
    return a.listener == b.listener && a.kind == b.kind && a.op == b.op;
}

}  // namespace

EventDispatcher::Slot* EventDispatcher::SlotFor(EventID id, const char* operation) {
    // Created empty on first use; lives for the whole process.
    static std::array<Slot, kEventIdLimit> table;
    int v = static_cast<int>(id);
    if (!IsKnownEventID(id)) {
        engine::Log::Errorf("{}, event number {} is not an event of the game; ignored", operation,
                            v);
        return nullptr;
    }
    return &table[static_cast<std::size_t>(v)];
}

void EventDispatcher::Add(EventID id, Entry entry) {
    Slot* slot = SlotFor(id, "RegisterListener");
    if (!slot) return;
    slot->entries.push_back(std::move(entry));
    slot->live++;
}

void EventDispatcher::RegisterListener(engine::Object* listener, EventID id, std::uintptr_t key,
                                       Callback handler) {
    if (!handler) return;
    Entry e;
    e.listener = static_cast<void*>(listener);
    e.kind = &kKeyedKind;
    std::memcpy(e.op.data(), &key, sizeof key);
    e.callback = std::make_shared<const Callback>(std::move(handler));
    if (listener) e.life = listener->lifeToken();
    Add(id, std::move(e));
}

void EventDispatcher::Remove(EventID id, const Entry& probe) {
    Slot* slot = SlotFor(id, "RemoveListener");
    if (!slot) return;
    if (slot->live == 0) {
        engine::Log::Warningf("RemoveListener, event : {0}, no listener found", ToString(id));
        return;
    }
    for (std::size_t i = 0; i < slot->entries.size(); i++) {
        const Entry& e = slot->entries[i];
        if (e.removed || !SameHandler(e, probe)) continue;
        // A destroyed listener's entry is not the caller's: a new object may have been built at
        // the same address.
        if (e.life && !e.life->alive) continue;
        slot->EraseAt(i);
        return;
    }
}

void EventDispatcher::RemoveListener(engine::Object* listener, EventID id, std::uintptr_t key) {
    Entry probe;
    probe.listener = static_cast<void*>(listener);
    probe.kind = &kKeyedKind;
    std::memcpy(probe.op.data(), &key, sizeof key);
    Remove(id, probe);
}

void EventDispatcher::DropThrowing(Slot& slot, EventID id, std::size_t index, const char* message) {
    engine::Log::Errorf("Error when PostEvent : {0}, message : {1}", ToString(id), message);
    // The handler may have removed itself (or everything) before throwing.
    if (index < slot.entries.size() && !slot.entries[index].removed)
        slot.MarkRemoved(slot.entries[index]);
}

void EventDispatcher::PostEvent(engine::Component* sender, EventID id, const std::any& param) {
    Slot* slot = SlotFor(id, "PostEvent");
    if (!slot) return;
    if (onPost) onPost(id);
    if (slot->live == 0) {
        engine::Log::Warningf("PostEvent, event : {0}, no listener for this event", ToString(id));
        return;
    }
    // Only the handlers present now; ones appended by handlers wait for the next post. Nothing
    // is erased while walking, so index i keeps naming the same handler.
    const std::size_t n = slot->entries.size();
    slot->walking++;
    for (std::size_t i = 0; i < n; i++) {
        // The vector may grow (reallocate) inside a handler: read the entry afresh each time and
        // keep no reference to it across the call.
        const Entry& e = slot->entries[i];
        if (e.removed || (e.life && !e.life->alive)) continue;
        try {
            if (e.callback) {
                // No entry is destroyed while the event is being walked (removals only mark),
                // so the callable outlives its call even if it removes itself.
                const Callback* callback = e.callback.get();
                (*callback)(sender, param);
            } else {
                // The invoker reads op before it calls into the handler.
                e.invoke(e.listener, e.op, sender, param);
            }
        } catch (const std::exception& ex) {
            DropThrowing(*slot, id, i, ex.what());
        } catch (...) {
            DropThrowing(*slot, id, i, "unknown exception");
        }
    }
    if (--slot->walking == 0 && slot->marked) slot->Compact();
}

void EventDispatcher::ClearAllListener() {
    for (int v = 0; v < kEventIdLimit; v++) {
        if (!IsKnownEventID(static_cast<EventID>(v))) continue;
        Slot& slot = *SlotFor(static_cast<EventID>(v), "ClearAllListener");
        if (slot.walking > 0) {
            for (Entry& e : slot.entries)
                if (!e.removed) slot.MarkRemoved(e);
        } else {
            slot.entries.clear();
            slot.live = 0;
            slot.marked = false;
        }
    }
}

bool EventDispatcher::HasListener(EventID id) {
    return ListenerCount(id) > 0;
}

int EventDispatcher::ListenerCount(EventID id) {
    if (!IsKnownEventID(id)) return 0;
    return SlotFor(id, "ListenerCount")->live;
}

}  // namespace game
