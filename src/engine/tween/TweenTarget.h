#pragma once
// What a tween works on: an identity for killing by target, and, for scene objects, the life
// token that tells whether the target still exists.
//
// Built implicitly from a pointer or reference to any engine::Object (game object, component),
// from a Transform (it lives and dies with its game object), or from any other pointer, which
// then serves only as a key. A tween whose target has been destroyed ends quietly: it applies
// nothing more and calls none of its callbacks.
#include <memory>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}  // NOLINT: implicit on purpose
    template <class T>
    TweenTarget(const T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* object = target;  // the same key whatever the static type
            key_ = object;
            token_ = object->lifeToken();
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            key_ = target;
            token_ = target->gameObject().lifeToken();
        } else {
            key_ = static_cast<const void*>(target);
        }
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> ||
                                                std::is_same_v<std::remove_cv_t<T>, Transform>>>
    TweenTarget(const T& target) : TweenTarget(&target) {}  // NOLINT: implicit on purpose

    const void* key() const { return key_; }
    // False once a scene-object target has been destroyed; true for plain keys and no target.
    bool alive() const { return !token_ || token_->alive; }
    bool empty() const { return key_ == nullptr; }

private:
    const void* key_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
