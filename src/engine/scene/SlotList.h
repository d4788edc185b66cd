#pragma once
// An unordered list of pointers whose items each keep their place in it (a member of T), so
// adding and removing are O(1): removal moves the last item into the hole.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t T::*Place>
class SlotList {
public:
    static constexpr std::size_t kAbsent = ~std::size_t{0};

    // The item's place must start as kAbsent.
    void Add(T& item) {
        if (item.*Place != kAbsent) return;
        item.*Place = items_.size();
        items_.push_back(&item);
    }
    // False when the item was not in the list.
    bool Remove(T& item) {
        const std::size_t at = item.*Place;
        if (at == kAbsent) return false;
        T* last = items_.back();
        items_[at] = last;
        last->*Place = at;
        items_.pop_back();
        item.*Place = kAbsent;
        return true;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
