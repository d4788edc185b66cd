#pragma once
// Base of everything that lives in a scene (game objects and components), and Ref<T>, the handle
// through which one object refers to another.
//
// Lifetime rule: Destroy() is deferred to the end of the frame. Until then the target is still
// there and a Ref to it still reads it; from the end of that frame on, every Ref to it reads as
// empty. No raw pointer to another object may be kept past the frame it was obtained in: keep a
// Ref instead.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()), id_(nextId_++) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    std::uint64_t instanceId() const { return id_; }
    // False once the object has been destroyed (at the end of the frame of Destroy()).
    bool alive() const { return token_->alive; }
    // True from the call of Destroy() on, while the object still exists until the frame ends.
    bool destroyPending() const { return destroyPending_; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    friend class World;
    void MarkDestroyPending() { destroyPending_ = true; }
    void Kill() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    std::uint64_t id_;
    bool destroyPending_ = false;
    static inline std::uint64_t nextId_ = 1;
};

// A handle that reads as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) {
            ptr_ = target;
            token_ = target->lifeToken();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
