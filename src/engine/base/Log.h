#pragma once
// Logging: plain lines to stderr and, once opened, to a log file in the data directory.
// Warnings and errors are marked with a prefix; the text of a line is exactly what the caller
// passed, so tests can match log lines literally through a LogCapture.
// Secrets (SDK keys, tokens) must never be passed to the log.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Appends every later line to this file (created with its folders). Returns false, with an
    // error line on stderr, when the file cannot be opened; logging to stderr goes on.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Lines on stderr can be turned off (tests that expect noisy paths, benchmarks).
    static void SetStderr(bool on);
    // Lowest level written to stderr and the file (sinks always see every line).
    static void SetMinimumLevel(LogLevel level);

    // Extra receivers of every line, e.g. the in-game console or a test capture.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static std::string_view Prefix(LogLevel level);
};

// Collects the lines written while it lives. Used by tests to assert on exact log lines.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    bool AnyContaining(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sink_ = 0;
    bool quiet_;
};

}  // namespace engine
