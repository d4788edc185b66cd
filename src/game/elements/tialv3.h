#pragma once
// The aimed single beam: a ray from `pos2` towards `pos1`, drawn on `lr` from the emitter to
// the hit. A blue beam (`tiado` false) freezes the water it hits, a red one melts snow. A ray
// that hits nothing changes nothing.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class tialv3 : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::GameObject> pos1, pos2;
    glm::vec2 pos{0.0f, 0.0f};
    bool tiado = false;  // red (melts); false: blue (freezes)

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
