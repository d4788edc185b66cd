#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : enabled_) {
        if (&c->world() != w || !c->isActiveAndEnabled()) continue;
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
    m.pixelsPerUnit = size > 0 ? pixelSize_.y / (2.0f * size) : 1.0f;
    return m;
}

void Camera::OnEnable() {
    if (enabledIndex_ != kNotEnabled) return;
    enableOrder_ = nextEnableOrder_++;
    enabledIndex_ = enabled_.size();
    enabled_.push_back(this);
}

Camera::~Camera() {
    Unlist();
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    if (enabledIndex_ == kNotEnabled) return;
    // Swap-and-pop: main() picks by enabling order, not by place in the list.
    Camera* last = enabled_.back();
    enabled_[enabledIndex_] = last;
    last->enabledIndex_ = enabledIndex_;
    enabled_.pop_back();
    enabledIndex_ = kNotEnabled;
}

}  // namespace engine
