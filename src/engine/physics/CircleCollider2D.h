#pragma once
// A circle collider around offset. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* typeName() const override { return "CircleCollider2D"; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
