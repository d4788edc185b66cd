#pragma once
// The one clock for every date the game reads (daily rewards, spin timers, quests, notices).
//
// Normally Now() is the system clock. Fix(t) (the --now option) pins it: from then on Now() is
// t plus the unscaled game time that has passed since fixing (engine::Time::unscaledTime()), so
// a headless run or a replay sees the same dates on every run, and the dates still move as the
// game plays. If the world whose clock it reads changes, the fixed clock goes on from the last
// date it gave (it never runs backwards). Release() returns to the system clock.
//
// Dates in text:
//   ParseIso   "2026-12-23T10:00:00" or "2026-12-23T10:00:00Z", always UTC (the --now form).
//   Format     "yyyy-MM-dd HH:mm:ss" in local time (what the profile stores);
//   ParseLocal reads that form back. FormatUtc writes the same form in UTC.
// Day of year and year are local, as the daily rewards count days.
//
// Main thread only.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateClock {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    // Calendar fields of a moment.
    struct Fields {
        int year = 1970;
        int month = 1;      // 1..12
        int day = 1;        // 1..31
        int hour = 0;       // 0..23
        int minute = 0;     // 0..59
        int second = 0;     // 0..59
        int dayOfYear = 1;  // 1..366
        int weekday = 4;    // 0 = Sunday
    };

    static TimePoint Now();
    static void Fix(TimePoint at);
    static void Release();
    static bool fixed();

    // Years accepted in date text.
    static constexpr int kMinYear = 1900;
    static constexpr int kMaxYear = 2200;

    // A UTC date in ISO form; on bad text, nullopt and *error says what is wrong.
    static std::optional<TimePoint> ParseIso(std::string_view text, std::string* error = nullptr);
    // A local date in the form Format writes.
    static std::optional<TimePoint> ParseLocal(std::string_view text, std::string* error = nullptr);

    static Fields Local(TimePoint t);
    static Fields Utc(TimePoint t);
    static int DayOfYear(TimePoint t) { return Local(t).dayOfYear; }
    static int Year(TimePoint t) { return Local(t).year; }
    static std::string Format(TimePoint t);
    static std::string FormatUtc(TimePoint t);
};

}  // namespace engine
