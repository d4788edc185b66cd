/*
 * Describes a capsule to the shape builder, passing its direction as a flag that is true for
 * vertical; changing size or direction requests a rebuild.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.Capsule(offset(), size_, direction_ == CapsuleDirection2D::Vertical);
}

}  // namespace engine
