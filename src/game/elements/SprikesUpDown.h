#pragma once
// The spike row: its spikes strike one after the other. 2 s after the row starts (is enabled),
// each animator of `animators`, in order, gets the trigger "Down" (its strike) 0.2 s apart;
// then the round repeats with 3 s before the first spike. An empty list strikes nothing and
// ends the cycle. Disabling the row stops it; enabling it again starts over with 2 s.
#include <vector>

#include "engine/anim/ClipAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace game {

class SprikesUpDown : public engine::Component {
public:
    static constexpr double kFirstDelay = 2.0;
    static constexpr double kRoundDelay = 3.0;
    static constexpr double kSpikeGap = 0.2;

    std::vector<engine::Ref<engine::ClipAnimator>> animators;  // in firing order

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fire();
    engine::RoutineId routine_ = 0;
};

}  // namespace game
