/*
 * Answers the online question by passing it straight to engine::Reachability.
 */
#include "game/core/Utilities.h"

#include "engine/services/Reachability.h"

namespace game {

bool Utilities::IsInternetAvailable() {
    return engine::Reachability::IsReachable();
}

}  // namespace game
