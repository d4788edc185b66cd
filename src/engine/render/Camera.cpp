/*
 * Enabled cameras join a shared list and leave it on disable or destruction; the main camera is
 * found by scanning that list. The view is worked out on demand from position, shake, size and
 * output size. No result is cached, so a change shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : enabled_.items()) {
        if (&c->world() != w || !c->isActiveAndEnabled()) continue;
        // best refers to tagged or first itself, so one comparison keeps the earliest enabled
        // camera of either kind.
        Camera*& best = c->CompareTag("MainCamera") ? tagged : first;
        if (!best || c->enableOrder_ < best->enableOrder_) best = c;
    }
    return tagged ? tagged : first;
}

glm::vec2 Camera::viewCenter() const {
    return transform().position() + shakeOffset;
}

Bounds Camera::viewBounds() const {
    glm::vec2 c = viewCenter();
    glm::vec2 half{halfWidth(), size};
    return {c - half, c + half};
}

ViewMapping Camera::mapping() const {
    ViewMapping m;
    m.center = viewCenter();
    m.outputSize = pixelSize_;
    // The view is 2 * size units high: 720 pixels at size 6 give 60 pixels per unit.
    m.pixelsPerUnit = size > 0 ? pixelSize_.y / (2.0f * size) : 1.0f;
    return m;
}

void Camera::OnEnable() {
    if (enabledIndex_ != enabled_.kAbsent) return;
    enableOrder_ = nextEnableOrder_++;
    enabled_.Add(*this);
}

Camera::~Camera() {
    enabled_.Remove(*this);
}

void Camera::OnDisable() {
    enabled_.Remove(*this);
}

}  // namespace engine
