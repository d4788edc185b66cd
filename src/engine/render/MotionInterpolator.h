#pragma once
// Smooth drawing of an object that moves in physics steps (add it next to the body).
//
// Physics moves bodies in fixed steps of 0.02 s while frames come at the display's rate, so
// drawing the current position makes motion judder. This component remembers the position the
// object had before the last fixed step; the render system draws the object (and everything
// under it) at
//     previous + (current - previous) * alpha,   alpha = fixedAccumulator / fixedDeltaTime
// i.e. at most one step behind, always between two real positions. If the object was moved
// outside the physics steps since the last step (a teleport, a tween in Update), it is drawn
// where it is. Snap() forgets the previous position (drawn at the current one until the next
// step).
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SlotList.h"

namespace engine {

class MotionInterpolator : public Component {
public:
    ~MotionInterpolator() override;

    void Snap();
    // Offset from the current position to where the object is drawn, for the given alpha.
    glm::vec2 DrawOffset(float alpha) const;

    // Every enabled interpolator of any world (unordered).
    static const std::vector<MotionInterpolator*>& enabledInterpolators() {
        return enabled_.items();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    std::size_t enabledIndex_ = ~std::size_t{0};  // where this interpolator is in enabled_
    glm::vec2 previous_{0.0f, 0.0f};
    glm::vec2 afterStep_{0.0f, 0.0f};
    bool stepped_ = false;  // a fixed step ran since the last Update
    bool valid_ = false;    // previous_ / afterStep_ hold positions of a real step
    static inline SlotList<MotionInterpolator, &MotionInterpolator::enabledIndex_> enabled_;
};

}  // namespace engine
