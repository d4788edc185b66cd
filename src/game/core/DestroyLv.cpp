/*
 * Runs a delayed replacement as a routine launched from Start: wait, create the effect, destroy
 * the object.
 */
#include "game/core/DestroyLv.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void DestroyLv::Start() {
    StartRoutine(Run());
}

engine::Routine DestroyLv::Run() {
    co_await engine::Wait::Seconds(aliveTime);
    if (Effect.valid()) {
        // Comes before the destroy because the effect takes its place and rotation from this
        // object.
        world().Instantiate(Effect, transform().position(), transform().rotation());
    } else {
        engine::Log::Warningf("DestroyLv on '{}': no Effect to create; the object goes without one",
                              gameObject().name());
    }
    world().Destroy(gameObject());
}

}  // namespace game
