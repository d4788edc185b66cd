#pragma once
// What the light beams share: the corners of a beam that bounces off mirrors (objects tagged
// "guong") and the freeze and melt a beam does to what it ends on.
//
// A reflecting beam casts from its start along its direction; each hit is a corner. On a
// mirror the incoming direction is reflected about the surface normal and a new ray is cast
// from just beyond the hit (kMirrorOffset, so that it misses the mirror it left); a ray that
// hits nothing after a mirror ends in a corner `distance` along it. After `maxReflections` + 1
// hits the beam stops (two facing mirrors give the start and 11 corners by default). A first ray
// that hits nothing ends kFarCorner units along the direction.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/RaycastHit2D.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr float kMirrorOffset = 0.0001f;
inline constexpr float kFarCorner = 999.0f;

// Builds the corners of a reflecting beam into `corners` (cleared first; the start is corner
// 0). `onHit` sees every hit that became a corner, with whether it was a mirror. Returns the
// number of hits (the reflections counted).
int TraceReflectingBeam(glm::vec2 start, glm::vec2 direction, int maxReflections, float distance,
                        std::uint32_t layerMask,
                        const std::function<void(const engine::RaycastHit2D&, bool mirror)>& onHit,
                        std::vector<glm::vec2>& corners);

// The freeze and melt of a beam ending on `object`: a blue beam on water ("watter") freezes
// its pool (game::dongBang), a red beam on snow ("snow") starts melting it (game::tanBang).
// An object without the component is left alone. Returns true when an effect started.
bool ApplyBeamEffect(engine::GameObject& object, bool blue);

}  // namespace game
