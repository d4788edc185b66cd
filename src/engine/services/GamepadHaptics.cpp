/*
 * Plays each pattern as one rumble call, with equal strength on both motors; a value outside the
 * two cases plays nothing.
 */
#include "engine/services/GamepadHaptics.h"

#include "engine/input/GamepadSource.h"

namespace engine {

void GamepadHaptics::Play(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Failure:
            pads_.Rumble(kFailureStrength, kFailureStrength, kFailureMs);
            break;
        case HapticPattern::MediumImpact:
            pads_.Rumble(kMediumImpactStrength, kMediumImpactStrength, kMediumImpactMs);
            break;
    }
}

}  // namespace engine
