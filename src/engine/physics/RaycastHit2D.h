#pragma once
// The result of a ray cast (Physics2D::Raycast). Empty (false) when nothing was hit.
#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // what the ray hit
    Rigidbody2D* rigidbody =
        nullptr;                   // the body the collider belongs to (null for a static collider)
    glm::vec2 point{0.0f, 0.0f};   // world point of the hit
    glm::vec2 normal{0.0f, 0.0f};  // surface normal there (unit, pointing out of the collider)
    float distance = 0.0f;         // from the ray's origin to the point
    float fraction = 0.0f;         // distance / the length cast (0 for a ray that starts inside)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
