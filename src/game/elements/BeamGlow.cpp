/*
 * Copies the core line's points and visibility to the glow after the frame's updates.
 */
#include "game/elements/BeamGlow.h"

#include "engine/render/LineRenderer.h"

namespace game {

void BeamGlow::LateUpdate() {
    if (!core || !glow) return;
    glow->points = core->points;
    // A line through fewer than two points has no length.
    glow->SetEnabled(core->enabled() && core->points.size() >= 2);
}

}  // namespace game
