#include "engine/physics/PlatformEffector2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

// The colliders handed to it are rebuilt so that they know whether an effector acts on them.
void PlatformEffector2D::OnEnable() {
    world().physics().RefreshEffector(gameObject());
}

void PlatformEffector2D::OnDisable() {
    world().physics().RefreshEffector(gameObject());
}

}  // namespace engine
