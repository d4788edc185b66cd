#pragma once
// The World's lists of scene items (components of one type, components with one frame callback,
// objects with one tag), kept in creation order: objects in the order they were created, then
// an object's components in the order they were added.
//
// Every item stores where it sits (a slot number), so removal is O(1): the entry becomes a hole
// that is closed once holes make up half the list, in one linear pass. Adding in creation order
// (the usual case) appends; adding out of order (a component added to an older object) inserts.
// While the list is walked, additions wait and join when the walk ends, and holes stay put, so
// a walk sees every entry that was there when it began and was not removed since, exactly once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct CreationKey {
    std::uint64_t object = 0;     // the object's instance id
    std::uint64_t component = 0;  // the component's instance id (0 for the object itself)
    friend bool operator<(const CreationKey& a, const CreationKey& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    }
};

template <class T>
class OrderedIndex {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    OrderedIndex() = default;
    OrderedIndex(const OrderedIndex&) = delete;
    OrderedIndex& operator=(const OrderedIndex&) = delete;

    // slot must outlive the entry (a member of item); it holds kNone while item is not listed.
    void Add(T& item, CreationKey key, std::uint32_t& slot) {
        if (slot != kNone) return;
        if (walking_ > 0) {
            slot = kPending | static_cast<std::uint32_t>(pending_.size());
            pending_.push_back({key, &item, &slot});
            return;
        }
        Insert({key, &item, &slot});
    }

    void Remove(std::uint32_t& slot) {
        if (slot == kNone) return;
        if (slot & kPending) {
            pending_[slot & ~kPending].item = nullptr;
        } else {
            entries_[slot].item = nullptr;
            holes_++;
            if (walking_ == 0) CloseHolesIfMany();
        }
        slot = kNone;
    }

    // Calls fn(item) for each entry in order; fn may add and remove items of this list.
    template <class Fn>
    void Walk(Fn&& fn) {
        walking_++;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; i++)
            if (T* item = entries_[i].item) fn(*item);
        if (--walking_ == 0) Settle();
    }

    // The first entry for which pred holds (read-only: pred must not change the list). steps
    // grows by the number of entries looked at.
    template <class Pred>
    T* FirstWhere(Pred&& pred, std::uint64_t& steps, CreationKey* key = nullptr) const {
        for (const Entry& e : entries_) {
            steps++;
            if (e.item && pred(*e.item)) {
                if (key) *key = e.key;
                return e.item;
            }
        }
        return nullptr;
    }
    template <class Fn>
    void ForEach(Fn&& fn, std::uint64_t& steps) const {
        for (const Entry& e : entries_) {
            steps++;
            if (e.item) fn(*e.item, e.key);
        }
    }

    std::size_t size() const { return entries_.size() - holes_; }
    // Element moves made by insertions and hole closing since the list was made: what makes
    // adding and removing linear in the list's size can be checked by counting them.
    std::uint64_t moves() const { return moves_; }

private:
    static constexpr std::uint32_t kPending = 0x80000000u;
    struct Entry {
        CreationKey key;
        T* item;
        std::uint32_t* slot;
    };

    void Insert(Entry e) {
        if (entries_.empty() || entries_.back().key < e.key) {
            *e.slot = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back(e);
            return;
        }
        auto at = std::lower_bound(entries_.begin(), entries_.end(), e.key,
                                   [](const Entry& x, const CreationKey& k) { return x.key < k; });
        const std::size_t pos = static_cast<std::size_t>(at - entries_.begin());
        entries_.insert(at, e);
        for (std::size_t i = pos; i < entries_.size(); i++) {
            if (entries_[i].item) *entries_[i].slot = static_cast<std::uint32_t>(i);
            moves_++;
        }
    }

    void CloseHolesIfMany() {
        if (holes_ * 2 <= entries_.size()) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); i++) {
            if (!entries_[i].item) continue;
            if (out != i) {
                entries_[out] = entries_[i];
                moves_++;
            }
            *entries_[out].slot = static_cast<std::uint32_t>(out);
            out++;
        }
        entries_.resize(out);
        holes_ = 0;
    }

    void Settle() {
        CloseHolesIfMany();
        if (pending_.empty()) return;
        for (const Entry& e : pending_)
            if (e.item) Insert(e);
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t holes_ = 0;
    int walking_ = 0;
    std::uint64_t moves_ = 0;
};

}  // namespace engine
