#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    Camera* first = nullptr;
    for (Camera* c : enabled_) {
        if (&c->world() != w || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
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
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end())
        enabled_.push_back(this);
}

Camera::~Camera() {
    std::erase(enabled_, this);
}

void Camera::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine
