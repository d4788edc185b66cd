/*
 * Holds one process-wide online flag, true at first; SetReachable swaps and compares it in a
 * single atomic step, so setting the same value logs nothing.
 */
#include "engine/services/Reachability.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::atomic<bool> gReachable{true};
}

bool Reachability::IsReachable() {
    return gReachable.load(std::memory_order_relaxed);
}

void Reachability::SetReachable(bool reachable) {
    if (gReachable.exchange(reachable) != reachable)
        Log::Info(reachable ? "Network reachability: online" : "Network reachability: offline");
}

}  // namespace engine
