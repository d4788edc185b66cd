/*
 * Runs one repeating routine while the row is enabled, keeping its id so that disabling can stop
 * it.
 */
#include "game/elements/SprikesUpDown.h"

#include "engine/scene/GameObject.h"

namespace game {

void SprikesUpDown::OnEnable() {
    if (gameObject().activeInHierarchy()) routine_ = StartRoutine(Fire());
}

void SprikesUpDown::OnDisable() {
    StopRoutine(routine_);
    routine_ = 0;
}

engine::Routine SprikesUpDown::Fire() {
    double delay = kFirstDelay;
    while (!animators.empty()) {
        co_await engine::Wait::Seconds(delay);
        for (std::size_t i = 0; i < animators.size(); ++i) {
            if (engine::ClipAnimator* a = animators[i].get()) a->SetTrigger("Down");
            // The gap follows the last spike too, so the next round starts 0.2 + 3 = 3.2 s after
            // that strike.
            co_await engine::Wait::Seconds(kSpikeGap);
        }
        delay = kRoundDelay;
    }
}

}  // namespace game
