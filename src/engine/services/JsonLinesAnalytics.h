#pragma once
// The desktop analytics and attribution service: every report is appended to a file as one
// JSON object on its own line (JSON lines), e.g.
//
//   {"time":"2026-12-23T10:00:00Z","kind":"analytics","event":"Lv_Com3"}
//   {"time":"2026-12-23T10:00:01Z","kind":"analytics","event":"SkinTracking","param":"Try",
//    "value":"4"}   (one line in the file)
//   {"time":"2026-12-23T10:00:02Z","kind":"attribution","event":"lv05c7"}
//
// Members, in this order: "time" (the report's date from engine::DateClock, UTC, ISO form
// yyyy-MM-ddTHH:mm:ssZ, so --now makes the file reproducible), "kind" ("analytics" or
// "attribution"), "event" (the event name or the attribution token), and for an event with a
// parameter "param" (its name) and "value" (its text). Events without a parameter have no
// "param" and "value" members. Strings are JSON-escaped (quotes, backslashes, newlines, NUL and
// other control characters as \uXXXX); bytes that are not UTF-8 are written as U+FFFD, since a
// JSON string cannot hold them.
//
// The app passes <data dir>/analytics.jsonl. The file (and its folder) is created when
// missing and always appended to, never truncated. Each line goes to the operating system with
// a single write as soon as it is reported, so a crash of the game loses nothing already
// reported.
//
// A failing write loses that record, never the game: the first failure logs one warning naming
// the file, later failures are silent, and the next record that can be written again logs one
// line saying so. While the file cannot be opened, each record tries to open it again.
#include <filesystem>
#include <string>

#include "engine/services/AnalyticsSink.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsSink {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // True while records are being lost (since the last failure, until a write succeeds).
    bool failing() const { return failing_; }

    // The JSON line (without its newline) written for a record reported at `time`.
    static std::string FormatLine(const AnalyticsRecord& record, const std::string& time);

protected:
    void Write(const AnalyticsRecord& record) override;

private:
    bool Open();
    void Fail(const std::string& why);

    std::filesystem::path file_;
    int fd_ = -1;
    bool failing_ = false;
    bool brokenLine_ = false;  // a write stopped inside a line: start the next one afresh
};

}  // namespace engine
