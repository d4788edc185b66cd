/*
 * Answers dates from the system clock or a pinned one, and converts between moments, calendar
 * fields and text. Now, Fix and Release share one pinned record kept for the whole process. Both
 * parsers go through ParseFields, which rejects bad shapes and ranges before any calendar
 * conversion, and both formatters turn a moment into Fields first and then into text.
 */
#include "engine/time/DateClock.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/time/Time.h"

namespace engine {
namespace {

struct Pinned {
    bool fixed = false;
    DateClock::TimePoint anchor;       // the date at `base`
    double base = 0.0;                 // unscaled time when anchored
    const TimeState* clock = nullptr;  // whose unscaled time it follows
    DateClock::TimePoint last;         // the last date answered
};

Pinned& P() {
    static Pinned p;
    return p;
}

DateClock::TimePoint Anchored(const Pinned& p, double now) {
    auto elapsed = std::chrono::duration<double>(now - p.base);
    return p.anchor + std::chrono::duration_cast<DateClock::Clock::duration>(elapsed);
}

struct Parsed {
    int year, month, day, hour, minute, second;
};

// Takes exactly n digits, so signs and spaces fail, and leaves out untouched on failure; "07"
// gives 7.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + n; i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table; ParseFields checks the month before calling.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads "yyyy-MM-dd?HH:mm:ss" (? is sep) from text; errors name `shown`, the text as given.
std::optional<Parsed> ParseFields(std::string_view text, std::string_view shown, char sep,
                                  std::string_view form, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Parsed> {
        if (error) *error = fmt::format("bad date '{}': {}", shown, why);
        return std::nullopt;
    };
    const std::string expected = fmt::format("expected {}", form);
    Parsed p{};
    // The length test comes first, so the fixed positions after it stay inside the text: 10
    // characters of date, the separator and 8 of time make 19.
    if (text.size() != 19 || !Digits(text, 0, 4, p.year) || text[4] != '-' ||
        !Digits(text, 5, 2, p.month) || text[7] != '-' || !Digits(text, 8, 2, p.day) ||
        text[10] != sep || !Digits(text, 11, 2, p.hour) || text[13] != ':' ||
        !Digits(text, 14, 2, p.minute) || text[16] != ':' || !Digits(text, 17, 2, p.second))
        return fail(expected);
    if (p.year < DateClock::kMinYear || p.year > DateClock::kMaxYear)
        return fail(fmt::format("year {} is out of range ({}-{})", p.year, DateClock::kMinYear,
                                DateClock::kMaxYear));
    if (p.month < 1 || p.month > 12)
        return fail(fmt::format("month {} is out of range (1-12)", p.month));
    // 2026-02-29 fails here with the range 1-28, while 2028-02-29 passes.
    if (p.day < 1 || p.day > DaysInMonth(p.year, p.month))
        return fail(fmt::format("day {} is out of range for {:04}-{:02} (1-{})", p.day, p.year,
                                p.month, DaysInMonth(p.year, p.month)));
    if (p.hour > 23) return fail(fmt::format("hour {} is out of range (0-23)", p.hour));
    if (p.minute > 59) return fail(fmt::format("minute {} is out of range (0-59)", p.minute));
    if (p.second > 59) return fail(fmt::format("second {} is out of range (0-59)", p.second));
    return p;
}

// std::tm counts years from 1900, and months and days of the year from 0: 23 December 2026 arrives
// as 126, 11 and 356 and leaves as 2026, 12 and 357.
DateClock::Fields FromTm(const std::tm& tm) {
    DateClock::Fields f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.dayOfYear = tm.tm_yday + 1;
    f.weekday = tm.tm_wday;
    return f;
}

// A plain cast would round towards zero: half a second before 1970 must give -1, not 0, to fall in
// the last second of 1969 (UTC).
std::time_t ToTimeT(DateClock::TimePoint t) {
    // Whole seconds, rounded down (also before 1970).
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

std::string FormatFields(const DateClock::Fields& f) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", f.year, f.month, f.day, f.hour,
                       f.minute, f.second);
}

}  // namespace

DateClock::TimePoint DateClock::Now() {
    Pinned& p = P();
    if (!p.fixed) return Clock::now();
    const double now = Time::unscaledTime();
    // The second test catches a clock that fell below the base at the same address. If the last
    // answer was 10:00:05 and the new clock reads 0.0, dates go on from 10:00:05 and reach
    // 10:00:07 at 2.0.
    if (Time::bound() != p.clock || now < p.base) {
        // Another world's clock: go on from the last date given.
        p.anchor = p.last;
        p.base = now;
        p.clock = Time::bound();
    }
    p.last = Anchored(p, now);
    return p.last;
}

void DateClock::Fix(TimePoint at) {
    Pinned& p = P();
    p.fixed = true;
    p.anchor = at;
    // Lets a change of clock before the first Now() still start from the fixed date.
    p.last = at;
    p.base = Time::unscaledTime();
    p.clock = Time::bound();
}

void DateClock::Release() {
    P().fixed = false;
}

bool DateClock::fixed() {
    return P().fixed;
}

std::optional<DateClock::TimePoint> DateClock::ParseIso(std::string_view text, std::string* error) {
    const char* form =
        "yyyy-MM-ddTHH:mm:ss in UTC, optionally ending in Z (e.g. 2026-12-23T10:00:00)";
    std::string_view core = text;
    if (!core.empty() && core.back() == 'Z') core.remove_suffix(1);
    auto p = ParseFields(core, text, 'T', form, error);
    if (!p) return std::nullopt;
    using namespace std::chrono;
    sys_days days = year_month_day{year{p->year}, month{static_cast<unsigned>(p->month)},
                                   day{static_cast<unsigned>(p->day)}};
    auto t = days + hours{p->hour} + minutes{p->minute} + seconds{p->second};
    // A signed 64-bit nanosecond count reaches about 292 years either side of 1970, so the years
    // 1900 to 2200 fit even in a clock that fine.
    return time_point_cast<Clock::duration>(t);
}

std::optional<DateClock::TimePoint> DateClock::ParseLocal(std::string_view text,
                                                          std::string* error) {
    const char* form = "yyyy-MM-dd HH:mm:ss (e.g. 2026-12-23 10:00:00)";
    auto p = ParseFields(text, text, ' ', form, error);
    if (!p) return std::nullopt;
    std::tm tm{};
    tm.tm_year = p->year - 1900;
    tm.tm_mon = p->month - 1;
    tm.tm_mday = p->day;
    tm.tm_hour = p->hour;
    tm.tm_min = p->minute;
    tm.tm_sec = p->second;
    tm.tm_isdst = -1;  // let the time zone rules decide
    std::time_t t = std::mktime(&tm);
    std::tm check{};
    // -1 is both mktime's failure value and the real moment one second before 1970, so it is
    // converted back and compared. In UTC, 1969-12-31 23:59:59 matches in year and second and is
    // accepted; a failed 2026 date does not match.
    if (t == static_cast<std::time_t>(-1) &&
        (!localtime_r(&t, &check) || check.tm_year != p->year - 1900 ||
         check.tm_sec != p->second)) {
        if (error) *error = fmt::format("bad date '{}': not a time in this time zone", text);
        return std::nullopt;
    }
    return Clock::from_time_t(t);
}

DateClock::Fields DateClock::Local(TimePoint t) {
    std::time_t tt = ToTimeT(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromTm(tm);
}

DateClock::Fields DateClock::Utc(TimePoint t) {
    std::time_t tt = ToTimeT(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm);
}

// The fraction of a second is lost, so reading the text back can give a slightly earlier moment.
std::string DateClock::Format(TimePoint t) {
    return FormatFields(Local(t));
}
std::string DateClock::FormatUtc(TimePoint t) {
    return FormatFields(Utc(t));
}

}  // namespace engine
