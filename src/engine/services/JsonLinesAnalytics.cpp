/*
 * Turns each analytics record into one JSON line and appends it to a file through a raw
 * descriptor. The constructor tries to open the file, and Write calls Open again first, which
 * returns at once while a descriptor is held. Two flags carry state between writes: failing_
 * limits the log to one warning per run of failures, and brokenLine_ remembers that the file ends
 * in the middle of a line.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/time/DateClock.h"

namespace engine {
namespace {

std::string IsoUtc(DateClock::TimePoint t) {
    const DateClock::Fields f = DateClock::Utc(t);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", f.year, f.month, f.day, f.hour,
                       f.minute, f.second);
}

// Writes all of `data`; returns the number of bytes written before a failure (errno set).
size_t WriteAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the reason Write logs.
            if (n == 0) errno = EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
    Open();
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

std::string JsonLinesAnalytics::FormatLine(const AnalyticsRecord& record, const std::string& time) {
    nlohmann::ordered_json j;
    j["time"] = time;
    j["kind"] = AnalyticsRecord::KindName(record.kind);
    j["event"] = record.event;
    if (record.param) {
        j["param"] = *record.param;
        j["value"] = record.value;
    }
    // The default error handler would throw on bytes that are not UTF-8; replace keeps Write from
    // throwing over them.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonLinesAnalytics::Open() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(fmt::format("cannot open it: {}", std::strerror(errno)));
        return false;
    }
    return true;
}

void JsonLinesAnalytics::Fail(const std::string& why) {
    if (failing_) return;
    failing_ = true;
    Log::Warningf("Analytics: cannot write {} ({}); reports are lost until it can be written",
                  file_.string(), why);
}

void JsonLinesAnalytics::Write(const AnalyticsRecord& record) {
    if (!Open()) return;
    std::string line;
    // Ends the fragment first: if 40 of 90 bytes were written, those 40 stay a bad line of their
    // own and this record still parses.
    if (brokenLine_) line += '\n';
    line += FormatLine(record, IsoUtc(DateClock::Now()));
    line += '\n';
    const size_t done = WriteAll(fd_, line.data(), line.size());
    if (done < line.size()) {
        if (done > 0) brokenLine_ = true;
        Fail(std::strerror(errno));
        return;
    }
    brokenLine_ = false;
    if (failing_) {
        failing_ = false;
        Log::Infof("Analytics: writing {} again", file_.string());
    }
}

}  // namespace engine
