/*
 * Holds the process-wide haptics pointer; Use swaps it and returns the previous one.
 */
#include "engine/services/Haptics.h"

namespace engine {
namespace {
Haptics* gHaptics = nullptr;
}

Haptics* Haptics::Use(Haptics* service) {
    Haptics* before = gHaptics;
    gHaptics = service;
    return before;
}

Haptics* Haptics::Bound() {
    return gHaptics;
}

}  // namespace engine
