#pragma once
// Haptic feedback: the two patterns the game plays. On the desktop a gamepad with rumble plays
// them; without one nothing happens.
namespace engine {

enum class HapticPattern { Failure, MediumImpact };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPattern pattern) = 0;

    // The bound service (not owned), or nullptr: Play through an unbound binding does nothing.
    static Haptics* Use(Haptics* service);
    static Haptics* Bound();
};

}  // namespace engine
