#pragma once
// The reflecting beam with receivers: every frame it is cast from `startPoint` (the emitter's
// place when the level starts) along `direction`, bounces off mirrors (BeamTrace.h) and is
// drawn on `lr` through its corners. Where it ends on an object: a blue beam (`tiaxanh`)
// freezes water, a red one melts snow, and a receiver ("pos", game::RopeMove) is lit and
// remembered in `ropeMove`; ending on any other object puts the remembered receiver out. A beam
// ending in open space, or stopped by the reflection cap, leaves the receiver as it was.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class RopeMove;

class tia : public engine::Component {
public:
    int maxReflections = 10;
    int currentReflections = 0;
    glm::vec2 startPoint{0.0f, 0.0f};
    glm::vec2 direction{1.0f, 0.0f};
    std::vector<glm::vec3> Points;
    engine::Ref<engine::LineRenderer> lr;
    int defaultRayDistance = 100;
    std::uint32_t layerMask = engine::Physics2D::kDefaultRaycastLayers;
    engine::Ref<RopeMove> ropeMove;
    bool tiaxanh = true;  // blue (freezes); false: red (melts)
    bool dongbang = false, tanbang = false;

    // One frame of the beam (what Update does).
    void Cast();

protected:
    void Start() override;
    void Update() override;

private:
    void EndOn(engine::GameObject& object);
    std::vector<glm::vec2> corners_;
};

}  // namespace game
