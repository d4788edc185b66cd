/*
 * Describes a box with an edge radius to the shape builder; changing the size or radius requests a
 * rebuild through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.Box(offset(), size_, edgeRadius_);
}

}  // namespace engine
