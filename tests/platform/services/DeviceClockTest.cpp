/*
 * Checks a calendar counted in ticks of 100 nanoseconds from 0001-01-01T00:00:00, and a clock that
 * runs on it. Fixed strings and tick values pin parsing and printing first, then the day
 * conversions are walked across the whole calendar. The clock tests lean on those functions,
 * parsing their start times and offsets and reading the result back as text. A clock is set with
 * local time and an offset, and its UTC time is the local time minus that offset. The last test
 * changes the process-wide TZ variable, which a scope guard puts back.
 */
#include "platform/services/DeviceClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qf {
namespace {

// Each row is checked both ways, so its text must already be in the form isoText prints. The first
// and last rows are the two ends of the range, tick 0 and the last tick before year 10000.
TEST(DeviceClockTest, KnownTickValues) {
    // Reference values from an independent calendar implementation.
    struct Case {
        const char* text;
        int64_t ticks;
    };
    const std::vector<Case> cases = {
        {"0001-01-01T00:00:00", 0},
        {"1970-01-01T00:00:00", 621355968000000000},
        {"2000-01-01T00:00:00", 630822816000000000},
        {"2024-02-29T12:00:00", 638448048000000000},
        {"2026-12-23T07:30:00", 639336078000000000},
        {"9999-12-31T23:59:59.9999999", kMaxTicks},
    };
    for (const Case& c : cases) {
        // Comparing with an optional makes a failed parse a plain mismatch; nothing empty is
        // dereferenced.
        EXPECT_EQ(parseIsoLocal(c.text), std::optional<int64_t>(c.ticks)) << c.text;
        EXPECT_EQ(isoText(c.ticks), c.text);
    }
}

TEST(DeviceClockTest, FractionalSeconds) {
    const int64_t base = *parseIsoLocal("2026-12-23T07:30:00");
    struct Case {
        const char* in;
        int64_t extra;
        const char* out;
    };
    const std::vector<Case> cases = {
        {"2026-12-23T07:30:00.5", 5000000, "2026-12-23T07:30:00.5"},
        {"2026-12-23T07:30:00.250", 2500000, "2026-12-23T07:30:00.25"},
        {"2026-12-23T07:30:00.1234567", 1234567, "2026-12-23T07:30:00.1234567"},
        {"2026-12-23T07:30:00.0000001", 1, "2026-12-23T07:30:00.0000001"},
        {"2026-12-23T07:30:00.000", 0, "2026-12-23T07:30:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseIsoLocal(c.in), std::optional<int64_t>(base + c.extra)) << c.in;
        EXPECT_EQ(isoText(base + c.extra), c.out);
    }
}

// The accepted form has fixed widths, a capital T, seconds, and nothing before or after it, not
// even a space or a zone. Fields must also fit the calendar: April has no day 31, year 0 does not
// exist and second 60 is refused. A decimal point needs one to seven digits after it.
TEST(DeviceClockTest, RejectsBadDateTimes) {
    for (const char* bad : {"",
                            "2026-12-23",
                            "2026-12-23 07:30:00",
                            "2026-12-23t07:30:00",
                            "2026-13-01T00:00:00",
                            "2026-00-10T00:00:00",
                            "2026-12-32T00:00:00",
                            "2026-04-31T00:00:00",
                            "2023-02-29T00:00:00",
                            "1900-02-29T00:00:00",
                            "0000-01-01T00:00:00",
                            "2026-12-23T24:00:00",
                            "2026-12-23T07:60:00",
                            "2026-12-23T07:30:60",
                            "2026-12-23T07:30",
                            "2026-12-23T07:30:00.",
                            "2026-12-23T07:30:00.12345678",
                            "2026-12-23T07:30:00Z",
                            "2026-12-23T07:30:00+01:00",
                            "2026-1-23T07:30:00",
                            "2026-12-23T7:30:00",
                            "+2026-12-23T07:30:00",
                            " 2026-12-23T07:30:00",
                            "2026-12-23T07:30:00 ",
                            "2026-12-23T07:3a:00",
                            "20261-12-23T07:30:00"}) {
        EXPECT_EQ(parseIsoLocal(bad), std::nullopt) << '"' << bad << '"';
    }
}

// A year divisible by 100 is a leap year only if 400 divides it too, so 1900 and 2100 are not
// while 2000 and 2400 are.
TEST(DeviceClockTest, LeapYears) {
    struct Case {
        int year;
        bool leap;
    };
    for (Case c : {Case{4, true}, Case{1900, false}, Case{2000, true}, Case{2023, false}, Case{2024, true},
                   Case{2100, false}, Case{2400, true}, Case{9999, false}}) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_TRUE(parseIsoLocal("2000-02-29T00:00:00"));
    EXPECT_TRUE(parseIsoLocal("2024-02-29T23:59:59"));
    // From 28 February to 1 March is two days when the 29th lies between them, otherwise one.
    EXPECT_EQ(*parseIsoLocal("2024-03-01T00:00:00") - *parseIsoLocal("2024-02-28T00:00:00"),
              2 * kTicksPerDay);
    EXPECT_EQ(*parseIsoLocal("2023-03-01T00:00:00") - *parseIsoLocal("2023-02-28T00:00:00"),
              1 * kTicksPerDay);
}

TEST(DeviceClockTest, EveryDayOfTheCalendarFollowsTheOneBefore) {
    // Walks days 0 .. 9999-12-31 and checks each converts to the calendar successor of the last.
    const int64_t lastDay = kMaxTicks / kTicksPerDay;
    CivilDate previous = civilFromDays(0);
    ASSERT_EQ(previous.year, 1);
    ASSERT_EQ(previous.month, 1);
    ASSERT_EQ(previous.day, 1);
    // ASSERT inside the loop ends the test at the first bad day; otherwise one slip could be
    // reported for millions of later days.
    for (int64_t d = 1; d <= lastDay; ++d) {
        CivilDate date = civilFromDays(d);
        CivilDate expected = previous;
        // After 31 December both conditions hold: day 32 becomes 1, month 13 becomes 1 and the
        // year goes up by one.
        if (++expected.day > daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
        ASSERT_TRUE(date.year == expected.year && date.month == expected.month && date.day == expected.day)
            << "day " << d;
        // The inverse must give the same day number back, so the two conversions have to change
        // together.
        ASSERT_EQ(daysFromCivil(date), d);
        previous = date;
    }
    EXPECT_EQ(previous.year, 9999);
    EXPECT_EQ(previous.month, 12);
    EXPECT_EQ(previous.day, 31);
}

// The sign covers the minutes too, so -05:30 is minus 330 minutes, not minus five hours plus
// thirty. Fourteen hours is the limit: +14:00 passes and +14:01 fails.
TEST(DeviceClockTest, UtcOffsets) {
    struct Case {
        const char* text;
        int64_t ticks;
    };
    for (Case c : {Case{"+01:00", kTicksPerHour}, Case{"-05:30", -(5 * kTicksPerHour + 30 * kTicksPerMinute)},
                   Case{"+00:00", 0}, Case{"-00:00", 0}, Case{"+14:00", 14 * kTicksPerHour},
                   Case{"+05:45", 5 * kTicksPerHour + 45 * kTicksPerMinute}}) {
        EXPECT_EQ(parseUtcOffset(c.text), std::optional<int64_t>(c.ticks)) << c.text;
    }
    for (const char* bad :
         {"", "01:00", "+1:00", "+01:60", "+0100", "+01:00:00", "+15:00", "+14:01", "Z", "+ab:00", "+01:0"}) {
        EXPECT_EQ(parseUtcOffset(bad), std::nullopt) << '"' << bad << '"';
    }
    EXPECT_EQ(utcOffsetText(-(5 * kTicksPerHour + 30 * kTicksPerMinute)), "-05:30");
    EXPECT_EQ(utcOffsetText(kTicksPerHour), "+01:00");
}

TEST(DeviceClockTest, OutOfRangeTicksAreNamedAsSuch) {
    EXPECT_EQ(isoText(-1), "invalid date (-1 ticks)");
    EXPECT_EQ(isoText(kMaxTicks + 1), "invalid date (3155378976000000000 ticks)");
}

TEST(DeviceClockTest, SetAndAdvance) {
    DeviceClock clock;
    const int64_t start = *parseIsoLocal("2026-12-23T07:30:00");
    const int64_t offset = *parseUtcOffset("+01:00");
    clock.set(start, offset);
    EXPECT_EQ(clock.localTicks(), start);
    EXPECT_EQ(clock.utcOffsetTicks(), offset);
    // 07:30 at +01:00 is 06:30 UTC.
    EXPECT_EQ(clock.utcTicks(), *parseIsoLocal("2026-12-23T06:30:00"));

    // 1/60 s is not a whole number of ticks; the remainders must add up.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
    // One step is about 166666.67 ticks; dropping the fraction each time would leave the clock 40
    // ticks short after 60 steps.
    EXPECT_EQ(clock.localTicks(), start + kTicksPerSecond);
    for (int i = 0; i < 60 * 3600; ++i) clock.advance(1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>(clock.localTicks() - start), 3601.0 * kTicksPerSecond, 1.0);
    // The first 19 characters stop at whole seconds, so a tick too many passes here but a tick too
    // few would print 08:30:00.
    EXPECT_EQ(isoText(clock.localTicks()).substr(0, 19), "2026-12-23T08:30:01");
    EXPECT_EQ(clock.utcTicks(), clock.localTicks() - offset);

    const int64_t before = clock.localTicks();
    clock.advance(-5.0);
    clock.advance(0.0);
    clock.advance(std::nan(""));
    clock.advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.localTicks(), before) << "non-positive and non-finite steps are ignored";
}

TEST(DeviceClockTest, SetClampsToTheCalendar) {
    DeviceClock clock;
    // Both arguments are out of range, and each is clamped on its own.
    clock.set(-10, 100 * kTicksPerHour);
    EXPECT_EQ(clock.localTicks(), 0);
    EXPECT_EQ(clock.utcOffsetTicks(), kMaxUtcOffsetTicks);
    clock.set(kMaxTicks - 5, 0);
    clock.advance(10.0);
    EXPECT_EQ(clock.localTicks(), kMaxTicks) << "stops at the last representable moment";
}

// Sets TZ for one scope and restores the earlier state at its end, also when a failed check leaves
// the scope early.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An empty optional means TZ was not set at all, so it is removed again, not set to an
        // empty string.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(DeviceClockTest, FromSystemReadsTheSystemClockAndZone) {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    // The system clock counts from 1970, so the tick value of 1970-01-01 is added to reach the
    // calendar's own zero.
    const int64_t nowUtc = 621355968000000000 + sinceEpoch.count();
    struct Case {
        const char* zone; // POSIX TZ: the sign is the offset to add to local time to get UTC
        int64_t offset;
    };
    for (Case c : {Case{"QFA-05:30", 5 * kTicksPerHour + 30 * kTicksPerMinute},
                   Case{"QFB+08", -8 * kTicksPerHour}, Case{"UTC0", 0}}) {
        ScopedTimeZone zone(c.zone);
        DeviceClock clock = DeviceClock::fromSystem();
        EXPECT_EQ(clock.utcOffsetTicks(), c.offset) << c.zone;
        // nowUtc is read once before the loop, so the five seconds must cover the time spent in
        // earlier cases.
        EXPECT_NEAR(static_cast<double>(clock.utcTicks() - nowUtc), 0.0, 5.0 * kTicksPerSecond) << c.zone;
        EXPECT_EQ(clock.localTicks(), clock.utcTicks() + c.offset);
    }
}

} // namespace
} // namespace qf
