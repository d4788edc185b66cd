#pragma once
// The soft glow under a beam: a wide, faint line that follows the beam's bright core line
// (`core`, the line the beam components write) each frame, shown while the core is.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class BeamGlow : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> core, glow;

protected:
    void LateUpdate() override;
};

}  // namespace game
