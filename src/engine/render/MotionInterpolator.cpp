#include "engine/render/MotionInterpolator.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

MotionInterpolator::~MotionInterpolator() {
    enabled_.Remove(*this);
}

void MotionInterpolator::OnEnable() {
    enabled_.Add(*this);
    Snap();
}

void MotionInterpolator::OnDisable() {
    enabled_.Remove(*this);
}

void MotionInterpolator::Snap() {
    valid_ = false;
    stepped_ = false;
}

void MotionInterpolator::FixedUpdate() {
    // Runs before the physics step: this is the position the step starts from.
    previous_ = transform().position();
    stepped_ = true;
}

void MotionInterpolator::Update() {
    // Update runs after the frame's fixed steps: the position the last step left.
    if (stepped_) {
        afterStep_ = transform().position();
        valid_ = true;
        stepped_ = false;
    }
}

glm::vec2 MotionInterpolator::DrawOffset(float alpha) const {
    if (!valid_) return {0.0f, 0.0f};
    glm::vec2 current = transform().position();
    if (current != afterStep_) return {0.0f, 0.0f};  // moved outside the steps: draw it there
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return (previous_ - current) * (1.0f - alpha);
}

}  // namespace engine
