/*
 * Keeps one process-wide pointer to the installed-apps service; Use swaps it and returns the
 * previous one for restoring.
 */
#include "engine/services/InstalledApps.h"

namespace engine {
namespace {
InstalledApps* gInstalledApps = nullptr;
}

InstalledApps* InstalledApps::Use(InstalledApps* service) {
    InstalledApps* before = gInstalledApps;
    gInstalledApps = service;
    return before;
}

InstalledApps* InstalledApps::Bound() {
    return gInstalledApps;
}

}  // namespace engine
