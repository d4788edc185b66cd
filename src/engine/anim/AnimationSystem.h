#pragma once
// Runs the animation components of a world in the frame's animation phase (after LateUpdate
// and the tweens, before drawing; see World.h). A component joins when it is enabled on an
// active object and leaves when it is disabled, deactivated or destroyed; members are stepped
// in creation order. A member that joins while the phase runs is first stepped in the next
// frame; one that leaves is not stepped again, even later in the same phase.
//
// The world's system is added with its first member and removed with its last.
#include <cstdint>
#include <functional>

namespace engine {

class World;
class Component;

class AnimationSystem {
public:
    // step is called once per frame with no arguments; the member reads the clock itself.
    static void Join(World& world, Component& member, std::function<void()> step);
    static void Leave(World& world, Component& member);
    // Members of that world (for tests).
    static int MemberCount(const World& world);
};

}  // namespace engine
