#pragma once
// The reflecting beam without receivers: like game::tia, cast against every layer rays hit by
// default, and a blue beam freezes (a red one melts) every object its rays hit, the first one
// and each one after a mirror bounce.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class ReflectRays : public engine::Component {
public:
    int maxReflections = 10;
    int currentReflections = 0;
    glm::vec2 startPoint{0.0f, 0.0f};
    glm::vec2 direction{1.0f, 0.0f};
    std::vector<glm::vec3> Points;
    engine::Ref<engine::LineRenderer> lr;
    int defaultRayDistance = 100;
    bool tiaxanh = true;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<glm::vec2> corners_;
};

}  // namespace game
