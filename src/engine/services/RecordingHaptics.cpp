/*
 * Appends each pattern it is asked to play to `played`, repeats included.
 */
#include "engine/services/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Play(HapticPattern pattern) {
    played.push_back(pattern);
}

}  // namespace engine
