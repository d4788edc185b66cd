#pragma once
// A box collider: size (in the object's local units, before its scale) around offset. An edge
// radius rounds its corners and grows it by that much on every side.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(glm::vec2 size) : size_(size) {}

    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* typeName() const override { return "BoxCollider2D"; }

private:
    glm::vec2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
