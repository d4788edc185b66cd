/*
 * Resolves the process-wide store through one raw pointer, read again on each Store() call.
 */
#include "engine/store/Prefs.h"

#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

PrefStore* g_bound = nullptr;

}  // namespace

void Prefs::Use(PrefStore* store) {
    g_bound = store;
}

bool Prefs::Bound() {
    return g_bound != nullptr;
}

PrefStore& Prefs::Store() {
    if (g_bound) return *g_bound;
    // Static initialisation runs this once, so later unbound calls share the same values without
    // another warning.
    static std::unique_ptr<PrefStore> fallback = [] {
        Log::Warning(
            "no preference store was opened; using one in memory, so changes will not be saved");
        return PrefStore::InMemory();
    }();
    return *fallback;
}

}  // namespace engine
