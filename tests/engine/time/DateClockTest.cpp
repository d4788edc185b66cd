/*
 * Checks the engine's date clock: reading and writing UTC dates, rejecting bad text, fixing the
 * date for a test, and local dates in a chosen time zone. Iso turns literals into time points for
 * the other checks. Two pieces of process-wide state are touched, the fixed date and the TZ
 * variable, and each has its own cleanup: the fixture's TearDown releases the clock, and ZoneGuard
 * puts TZ back at the end of its scope.
 */
#include "engine/time/DateClock.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using namespace std::chrono;
using TimePoint = DateClock::TimePoint;

// A parse failure is recorded without stopping the test, and the epoch stands in for the missing
// value, so an empty optional is never dereferenced.
TimePoint Iso(const char* text) {
    auto t = DateClock::ParseIso(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(TimePoint{});
}

// Runs a test body in a given time zone (POSIX TZ text), then puts the old one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The text is copied because a later setenv may invalidate the pointer getenv returned. A
        // null saved_ means TZ was not set at all, which differs from set but empty.
        if (const char* old = std::getenv("TZ")) saved_ = std::make_unique<std::string>(old);
        setenv("TZ", zone, 1);
        // The C library caches the zone, so it must reread TZ after each change, here and in the
        // destructor.
        tzset();
    }
    ~ZoneGuard() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::unique_ptr<std::string> saved_;
};

class DateClockTest : public ::testing::Test {
protected:
    void TearDown() override { DateClock::Release(); }
};

TEST_F(DateClockTest, ParsesIsoDatesAsUtc) {
    EXPECT_EQ(duration_cast<seconds>(Iso("2026-12-23T10:00:00").time_since_epoch()).count(),
              1798020000);
    EXPECT_EQ(Iso("2026-12-23T10:00:00Z"), Iso("2026-12-23T10:00:00"));
    EXPECT_EQ(DateClock::FormatUtc(Iso("2024-02-29T23:59:59Z")), "2024-02-29 23:59:59");
    EXPECT_EQ(DateClock::Utc(Iso("2026-12-23T10:00:00")).dayOfYear, 357);
    // One second before the epoch is a negative count. Rounding it toward zero instead of down
    // would land in 1970.
    EXPECT_EQ(DateClock::Utc(Iso("1969-12-31T23:59:59")).year, 1969);
}

TEST_F(DateClockTest, BadDateTextIsAClearError) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first six fail on shape, the rest on range. The day limit depends on year and month:
    // 2026 is not a leap year, so February 29 is refused with the limit 28.
    const Case cases[] = {
        {"", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-12-23", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-12-23 10:00:00", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-12-23T10:00:00+02:00", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-12-23T10:00:00ZZ", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-12-23T1O:00:00", "expected yyyy-MM-ddTHH:mm:ss"},
        {"2026-13-01T00:00:00", "month 13 is out of range (1-12)"},
        {"2026-02-29T00:00:00Z", "day 29 is out of range for 2026-02 (1-28)"},
        {"2026-04-31T00:00:00", "day 31 is out of range for 2026-04 (1-30)"},
        {"2026-12-23T24:00:00", "hour 24 is out of range (0-23)"},
        {"2026-12-23T10:60:00", "minute 60 is out of range (0-59)"},
        {"2026-12-23T10:00:61", "second 61 is out of range (0-59)"},
        {"9999-01-01T00:00:00", "year 9999 is out of range (1900-2200)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DateClock::ParseIso(c.text, &error)) << c.text;
        EXPECT_NE(error.find(std::string("bad date '") + c.text + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(DateClock::ParseIso("nonsense"));  // no error text asked for
}

TEST_F(DateClockTest, FixedClockAdvancesWithUnscaledTimeOnly) {
    World world;
    const TimePoint start = Iso("2026-12-23T10:00:00Z");
    DateClock::Fix(start);
    EXPECT_TRUE(DateClock::fixed());
    EXPECT_EQ(DateClock::Now(), start);

    Time::SetTimeScale(0.0f);  // a frozen game: the date still moves with real time
    for (int i = 0; i < 60; i++)
        world.Frame(1.0 / 60.0);
    // 60 frames of 1/60 s add up to one second, within rounding, although game time stood still.
    EXPECT_NEAR(duration<double>(DateClock::Now() - start).count(), 1.0, 1e-3);
    Time::SetTimeScale(3.0f);  // fast game time does not speed the date up
    for (int i = 0; i < 60; i++)
        world.Frame(1.0 / 60.0);
    // One more real second gives 2.0. If the scale counted, this would be 4.0.
    EXPECT_NEAR(duration<double>(DateClock::Now() - start).count(), 2.0, 1e-3);

    // A new world's clock starts at 0: the date goes on from where it was.
    TimePoint before = DateClock::Now();
    {
        World other;
        EXPECT_EQ(DateClock::Now(), before);
        for (int i = 0; i < 30; i++)
            other.Frame(1.0 / 60.0);
        EXPECT_NEAR(duration<double>(DateClock::Now() - before).count(), 0.5, 1e-3);
    }
    EXPECT_GE(DateClock::Now(), before);

    DateClock::Release();
    EXPECT_FALSE(DateClock::fixed());
    // The difference can have either sign, hence abs.
    EXPECT_LT(std::chrono::abs(DateClock::Now() - system_clock::now()), seconds(5));
}

TEST_F(DateClockTest, LocalDatesFollowTheTimeZone) {
    const TimePoint newYearsEve = Iso("2026-12-31T20:00:00Z");
    {
        ZoneGuard utc("UTC0");
        EXPECT_EQ(DateClock::DayOfYear(newYearsEve), 365);
        EXPECT_EQ(DateClock::Year(newYearsEve), 2026);
        EXPECT_EQ(DateClock::Format(newYearsEve), "2026-12-31 20:00:00");
    }
    {
        // POSIX offsets count westward, so -9 means UTC+9: 20:00 plus 9 hours is 05:00 on January
        // 1.
        ZoneGuard tokyo("JST-9");  // nine hours ahead: already the next year
        EXPECT_EQ(DateClock::DayOfYear(newYearsEve), 1);
        EXPECT_EQ(DateClock::Year(newYearsEve), 2027);
        EXPECT_EQ(DateClock::Format(newYearsEve), "2027-01-01 05:00:00");
        EXPECT_EQ(DateClock::ParseLocal("2027-01-01 05:00:00"), newYearsEve);
        std::string error;
        // The local form wants a space where the ISO form wants a T, so neither parser takes the
        // other's text.
        EXPECT_FALSE(DateClock::ParseLocal("2027-01-01T05:00:00", &error));
        EXPECT_NE(error.find("expected yyyy-MM-dd HH:mm:ss"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
