#pragma once
// The carrier platform (its object tagged "PlatformMove"): whatever body starts touching it
// becomes a child of it and moves with it; when the touch ends it goes back to the scene root.
// The platform's own motion comes from elsewhere (a PlatformMotion, a turning wheel). Each
// character that gets on notes one ride (ElementUse Ridden).
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

class PlatformMove : public engine::Component {
public:
    glm::vec3 scale{1.0f};  // kept for the scenes; nothing reads it

protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
};

}  // namespace game
