#pragma once
// Haptics on the desktop: the game's patterns played as gamepad rumble, on every connected pad
// that has rumble (GamepadSource::Rumble). With no such pad nothing happens.
//
//   Failure       a longer strong pulse (both motors full, kFailureMs)
//   MediumImpact  a short medium one (both motors at half, kMediumImpactMs)
#include <cstdint>

#include "engine/services/Haptics.h"

namespace engine {

class GamepadSource;

class GamepadHaptics : public Haptics {
public:
    static constexpr float kFailureStrength = 1.0f;
    static constexpr std::uint32_t kFailureMs = 400;
    static constexpr float kMediumImpactStrength = 0.5f;
    static constexpr std::uint32_t kMediumImpactMs = 60;

    // `pads` is not owned and must outlive this object.
    explicit GamepadHaptics(GamepadSource& pads) : pads_(pads) {}

    void Play(HapticPattern pattern) override;

private:
    GamepadSource& pads_;
};

}  // namespace engine
