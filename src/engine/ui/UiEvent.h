#pragma once
// A list of callbacks that a widget invokes (a button's onClick, a slider's onValueChanged).
//
//   int id = button.onClick.AddListener([] { ... });
//   button.onClick.RemoveListener(id);
//
// Listeners are called in the order they were added. A listener may add or remove listeners
// while the event is being invoked: the invocation goes through the list as it was when it
// began, skipping listeners removed meanwhile.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->live = false;
        std::erase_if(entries_, [&](const auto& e) { return e->id == id; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_)
            e->live = false;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->live && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
