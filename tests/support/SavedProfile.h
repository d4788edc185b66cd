#pragma once
// A player profile kept in a file of a test's own temporary directory and bound as the game's
// store (engine::Prefs) for as long as it lives. Reopen() closes it and opens it again from the
// file, as the next session of the game does.
#include <memory>

#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "support/TempDir.h"

namespace testing_support {

class SavedProfile {
public:
    SavedProfile() { Reopen(); }
    ~SavedProfile() { engine::Prefs::Use(nullptr); }
    SavedProfile(const SavedProfile&) = delete;
    SavedProfile& operator=(const SavedProfile&) = delete;

    void Reopen() {
        engine::Prefs::Use(nullptr);
        store_.reset();
        store_ = engine::PrefStore::Open(dir_ / "profile.db");
        engine::Prefs::Use(store_.get());
    }
    engine::PrefStore& store() const { return *store_; }
    engine::PrefStore* operator->() const { return store_.get(); }

private:
    TempDir dir_;
    std::unique_ptr<engine::PrefStore> store_;
};

}  // namespace testing_support
