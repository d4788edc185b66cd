#pragma once
// Test double of the haptics service: records the patterns played, in order.
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class RecordingHaptics : public Haptics {
public:
    void Play(HapticPattern pattern) override;

    std::vector<HapticPattern> played;
};

}  // namespace engine
