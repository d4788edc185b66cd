#pragma once
// A capsule (stadium) collider: size is its full width and height. Vertical: the ends are half
// circles of radius width / 2 at the top and bottom (horizontal: at the left and right). A capsule
// no longer than it is wide is a circle. Built from a box and two circles, so its sides are flat
// and its ends exactly round (ray casts and overlap tests see the same shape).
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(glm::vec2 size, CapsuleDirection2D direction)
        : size_(size), direction_(direction) {}

    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* typeName() const override { return "CapsuleCollider2D"; }

private:
    glm::vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
