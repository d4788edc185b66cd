#pragma once
// The process-wide preference store that the game's profile reads and writes.
//
// The program opens its store (PrefStore::Open in the data directory) and binds it with Use;
// tests bind a store of their own. When nothing is bound, Store() creates an in-memory store
// once, with a warning line, so that nothing crashes; its values are not saved.
#include "engine/store/PrefStore.h"

namespace engine {

class Prefs {
public:
    // Binds `store` (not owned; it must outlive its use). nullptr unbinds, and Store() then
    // returns the in-memory fallback.
    static void Use(PrefStore* store);
    static PrefStore& Store();
    static bool Bound();
};

}  // namespace engine
