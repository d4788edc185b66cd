/*
 * Sends each log line to the open log file, to stderr and to the registered sinks, all held in one
 * process-wide state that nothing here locks. The minimum level filters the file and stderr, not
 * the sinks. LogCapture is itself a sink: it registers when built, stores what it hears and
 * unregisters when destroyed.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    bool toStderr = true;
    // A counter rather than a flag: with two quiet captures alive it is 2, and stderr stays silent
    // until both are gone.
    int quietDepth = 0;
    LogLevel minimum = LogLevel::Info;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (level >= s.minimum) {
        // The file first: whoever sees the line on stderr (a tool following the run, which
        // may kill it there and then) finds it in the file too.
        if (s.file.is_open()) {
            s.file << Prefix(level) << text << '\n';
            // Without the flush the line could still sit in the stream's buffer when the process
            // is killed.
            s.file.flush();
        }
        if (s.toStderr && s.quietDepth == 0) {
            std::string line = fmt::format("{}{}\n", Prefix(level), text);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    // A sink removed during this loop can still get the current line from the copy, so whatever it
    // refers to must live until Write returns.
    for (auto& [id, sink] : sinks)
        sink(level, text);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& s = State();
    // The earlier file is closed first, so after a failed open there is no log file at all.
    s.file.close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "error: cannot open the log file %s\n", file.string().c_str());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    State().file.close();
}
void Log::SetStderr(bool on) {
    State().toStderr = on;
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids only go up, so a stale id cannot remove a later sink.
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    if (quiet_) State().quietDepth++;
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    if (quiet_) State().quietDepth--;
}

bool LogCapture::Has(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.text == text) n++;
    return n;
}

bool LogCapture::AnyContaining(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
