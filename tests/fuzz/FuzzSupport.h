#pragma once
// What the fuzz targets of tests/fuzz share: the input as text, a check that stops the run on a
// broken promise (libFuzzer then keeps the input as a crash), the log lines of one input, and
// a profile store of the fuzzer's own (never the player's).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts with `what` when a promise of the reader does not hold for this input.
inline void Check(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

// Collects the log lines of one input, off stderr. Every warning and error must name where it
// comes from (`source`, the file or key the reader was given), as the readers promise.
class Lines {
public:
    explicit Lines(std::string source) : source_(std::move(source)) {}
    ~Lines() {
        for (const auto& line : capture_.lines()) {
            if (line.level == engine::LogLevel::Info) continue;
            Check(line.text.find(source_) != std::string::npos,
                  "a log line does not name its source '" + source_ +
                      "': " + line.text.substr(0, 300));
        }
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

private:
    std::string source_;
    engine::LogCapture capture_{true};
};

// An in-memory profile, bound for the whole run.
inline engine::PrefStore& Profile() {
    static std::unique_ptr<engine::PrefStore> store = [] {
        auto s = engine::PrefStore::InMemory();
        engine::Prefs::Use(s.get());
        return s;
    }();
    return *store;
}

}  // namespace fuzz
