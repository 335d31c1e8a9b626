#pragma once
// The device's date and time as the game sees it: local date-time and UTC offset, both in
// integer 100-ns ticks, with tick 0 at 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
// The engine starts it from the system (fromSystem) or a scenario sets it (set), and it moves on
// with unscaled frame time (advance), so a headless run sees a repeatable clock.
//
// The free helpers convert between ticks, calendar dates and ISO 8601 text with integer
// arithmetic only, for years 1 to 9999 (no time_t limits, no time-zone database):
//     parseIsoLocal("2026-12-23T07:30:00")  -> ticks (fractional seconds up to 7 digits allowed)
//     parseUtcOffset("-05:30")              -> ticks
//     isoText(ticks)                        -> "2026-12-23T07:30:00" (fraction only when nonzero)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
/// 9999-12-31 23:59:59.9999999, the last representable moment.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
/// Offsets in use around the world lie within +-14 hours.
inline constexpr int64_t kMaxUtcOffsetTicks = 14 * kTicksPerHour;

struct CivilDate {
    int year = 1;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
};

struct DateTimeParts {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0; ///< ticks within the second, 0..9'999'999
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
/// Days since 0001-01-01 (day 0). The date must be valid (see isValidDate).
int64_t daysFromCivil(CivilDate date);
CivilDate civilFromDays(int64_t days);
bool isValidDate(CivilDate date);

/// Ticks of a date-time, or nothing when any field is out of range (years 1..9999).
std::optional<int64_t> ticksFromParts(const DateTimeParts& parts);
/// The parts of a tick count, which must lie in 0..kMaxTicks.
DateTimeParts partsFromTicks(int64_t ticks);

/// "YYYY-MM-DDTHH:MM:SS" with an optional ".f" of 1 to 7 digits; nothing for anything else.
std::optional<int64_t> parseIsoLocal(std::string_view text);
/// "+HH:MM" or "-HH:MM" within +-14:00; nothing for anything else.
std::optional<int64_t> parseUtcOffset(std::string_view text);
/// ISO text of a tick count; a fraction is written only when nonzero, without trailing zeros.
/// A count outside 0..kMaxTicks gives "invalid date (N ticks)".
std::string isoText(int64_t ticks);
/// "+HH:MM" / "-HH:MM" of an offset (seconds are dropped).
std::string utcOffsetText(int64_t offsetTicks);

class DeviceClock {
public:
    /// The system's local time and offset now.
    static DeviceClock fromSystem();

    int64_t localTicks() const { return localTicks_; }
    int64_t utcTicks() const { return localTicks_ - offsetTicks_; }
    int64_t utcOffsetTicks() const { return offsetTicks_; }

    /// Moves the clock on by real (unscaled) seconds, to the nearest tick; the sub-tick rest
    /// carries over so that many short frames add up. Zero, negative and non-finite steps are
    /// ignored.
    void advance(double realSeconds);
    /// Local ticks are clamped to 0..kMaxTicks and the offset to +-kMaxUtcOffsetTicks.
    void set(int64_t localTicks, int64_t offsetTicks);

private:
    int64_t localTicks_ = 0;
    int64_t offsetTicks_ = 0;
    double pendingTicks_ = 0.0; ///< part of a tick not yet added, in [-0.5, 0.5)
};

} // namespace qf
