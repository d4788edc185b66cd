// Preference store against raw SQLite.
//
// RawSqliteWrite is the baseline: one prepared INSERT OR REPLACE per value, each in its own
// (autocommit) transaction, on a file with the store's schema, open flags and pragmas (WAL,
// synchronous=NORMAL, busy timeout). StoreWrite is PrefStore::SetInt on the same kind of keys;
// its "vs_raw" counter is its time per write divided by the baseline's from the same run
// (goal: at most 1.5). StoreRead is PrefStore::GetInt on stored keys (goal: at least
// 5 million reads per second, see items_per_second).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 1000;

class BenchDir {
public:
    BenchDir() {
        std::string tmpl = (fs::temp_directory_path() / "frostfire-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; ++i)
            k.push_back("StickClashLevel" + std::to_string(i));
        return k;
    }();
    return keys;
}

double g_rawNsPerWrite = 0.0;

void Check(int rc, sqlite3* db, benchmark::State& state) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        state.SkipWithError(sqlite3_errmsg(db));
}

void RawSqliteWrite(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir / "raw.db";
    sqlite3* db = nullptr;
    Check(
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
        db, state);
    sqlite3_busy_timeout(db, 2000);
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                       "value) WITHOUT ROWID",
                       nullptr, nullptr, nullptr),
          db, state);
    sqlite3_stmt* insert = nullptr;
    Check(
        sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr),
        db, state);
    const auto& keys = Keys();
    int i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i % kKeys)];
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, 0);
        sqlite3_bind_int(insert, 3, i);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(insert);
        ++i;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    g_rawNsPerWrite = std::chrono::duration<double, std::nano>(elapsed).count() /
                      static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void StoreWrite(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::PrefStore::Open(dir / "store.db");
    if (!store->persistent()) state.SkipWithError("the store did not open its file");
    const auto& keys = Keys();
    int i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store->SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count() /
                      static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    if (g_rawNsPerWrite > 0) state.counters["vs_raw"] = ns / g_rawNsPerWrite;
}

void StoreRead(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::PrefStore::Open(dir / "store.db");
    const auto& keys = Keys();
    for (int k = 0; k < kKeys; ++k)
        store->SetInt(keys[static_cast<std::size_t>(k)], k);
    std::vector<std::string_view> views(keys.begin(), keys.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(views[i]));
        if (++i == views.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Registered in this order so the baseline runs first.
BENCHMARK(RawSqliteWrite)->MinTime(1.0);
BENCHMARK(StoreWrite)->MinTime(1.0);
BENCHMARK(StoreRead);

}  // namespace
