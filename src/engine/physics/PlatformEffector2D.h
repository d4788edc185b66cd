#pragma once
// One-way platforms. Put it next to the platform's collider and set that collider's
// usedByEffector. Bodies then pass the platform from below and through its sides and are held
// when they come down on it from above.
//
// Each contact is judged once, when it begins: it holds when its normal (from the platform
// toward the other body) lies within surfaceArc around the platform's up direction (its
// transform's up, turned by rotationalOffset) and the other body is not rising through the
// platform faster than PhysicsWorld::kOneWayPassSpeed; otherwise it passes. The judgement
// stands until the contact ends, so a body half way through never pops out on top. Passing
// contacts make no collision calls.
#include "engine/scene/Component.h"

namespace engine {

class PlatformEffector2D : public Component {
public:
    bool useOneWay() const { return useOneWay_; }
    void SetUseOneWay(bool oneWay) { useOneWay_ = oneWay; }
    // Degrees, 0-360, centred on up: 180 holds anything coming from above the platform's line.
    float surfaceArc() const { return surfaceArc_; }
    void SetSurfaceArc(float degrees) { surfaceArc_ = degrees; }
    // Degrees added to the platform's rotation to get its up direction.
    float rotationalOffset() const { return rotationalOffset_; }
    void SetRotationalOffset(float degrees) { rotationalOffset_ = degrees; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool useOneWay_ = true;
    float surfaceArc_ = 180.0f;
    float rotationalOffset_ = 0.0f;
};

}  // namespace engine
