/*
 * Provides calendar arithmetic on ticks counted from 0001-01-01, strict parsing and printing of
 * dates and offsets, and a clock that holds local time with its UTC offset. Text is split into
 * parts, validated, and turned into ticks through a day count; printing takes the reverse path.
 * The clock is seeded from the system or by set, and then moves by the frame times passed to
 * advance.
 */
#include "platform/services/DeviceClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace qf {

namespace {

/// 1970-01-01 00:00:00 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kUnixEpochSeconds = kUnixEpochTicks / kTicksPerSecond;

// Reads exactly `count` decimal digits at `pos`, moving past them.
std::optional<int> readDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The position moves only after every digit has passed, so a failed read leaves it where it
    // was.
    pos += count;
    return value;
}

bool readChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

// ".f" with 1 to 7 digits, as ticks; 0 when there is no fraction.
std::optional<int64_t> readFraction(std::string_view text, std::size_t& pos) {
    // With no dot the position stays put, and the caller's end-of-text check deals with whatever
    // follows.
    if (!readChar(text, pos, '.')) return 0;
    int64_t value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // An eighth digit would be finer than one tick; it is refused, not rounded.
        if (++digits > 7) return std::nullopt;
        value = value * 10 + (text[pos++] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Scales to seven places: ".5" becomes 5,000,000 ticks, half a second.
    for (; digits < 7; ++digits) value *= 10;
    return value;
}

// Re-reads the time zone first so that a zone changed while the game runs is seen.
std::tm localCalendar(std::time_t t) {
    std::tm local{};
#if defined(_WIN32)
    _tzset();
    localtime_s(&local, &t);
#else
    // POSIX does not require localtime_r to load the time zone itself.
    tzset();
    localtime_r(&t, &local);
#endif
    return local;
}

} // namespace

bool isLeapYear(int year) {
    // So 2024 and 2000 are leap years, and 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below; no day is valid in a month of 0 days.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(CivilDate date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

// Counts from 0000-03-01 so that the leap day ends each 400-year era's year; day 306 of that
// count is 0001-01-01.
int64_t daysFromCivil(CivilDate date) {
    // January and February count as the end of the previous year.
    int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds towards minus infinity, as plain division would put year -1 in era 0 instead of -1.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    // The fraction reproduces the 31 and 30 day pattern from March on: April (1) starts at day 31,
    // May (2) at day 61, January (10) at day 306.
    int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. For 0001-01-01 the day of the era is 306, which gives day 0.
    return era * 146097 + dayOfEra - 306;
}

CivilDate civilFromDays(int64_t days) {
    // Undoes daysFromCivil step by step, starting with the same shift to March.
    int64_t z = days + 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing the fourth
    // year: 1460 - 1 gives year 3, where a bare 1460 / 365 would give 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<int64_t> ticksFromParts(const DateTimeParts& parts) {
    if (!isValidDate(parts.date)) return std::nullopt;
    // Second 60 is refused, so leap seconds cannot be expressed.
    if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 ||
        parts.second > 59 || parts.fraction < 0 || parts.fraction >= kTicksPerSecond) {
        return std::nullopt;
    }
    return daysFromCivil(parts.date) * kTicksPerDay + parts.hour * kTicksPerHour +
           parts.minute * kTicksPerMinute + parts.second * kTicksPerSecond + parts.fraction;
}

// Needs ticks of 0 or more: division and remainder truncate towards zero, so a negative count
// would give negative time parts. isoText checks the range first.
DateTimeParts partsFromTicks(int64_t ticks) {
    DateTimeParts parts;
    parts.date = civilFromDays(ticks / kTicksPerDay);
    int64_t inDay = ticks % kTicksPerDay;
    parts.hour = static_cast<int>(inDay / kTicksPerHour);
    // The first division counts minutes since midnight, and the remainder keeps those of the
    // current hour.
    parts.minute = static_cast<int>(inDay / kTicksPerMinute % 60);
    parts.second = static_cast<int>(inDay / kTicksPerSecond % 60);
    parts.fraction = inDay % kTicksPerSecond;
    return parts;
}

std::optional<int64_t> parseIsoLocal(std::string_view text) {
    std::size_t pos = 0;
    DateTimeParts parts;
    auto year = readDigits(text, pos, 4);
    if (!year || !readChar(text, pos, '-')) return std::nullopt;
    auto month = readDigits(text, pos, 2);
    if (!month || !readChar(text, pos, '-')) return std::nullopt;
    auto day = readDigits(text, pos, 2);
    if (!day || !readChar(text, pos, 'T')) return std::nullopt;
    auto hour = readDigits(text, pos, 2);
    if (!hour || !readChar(text, pos, ':')) return std::nullopt;
    auto minute = readDigits(text, pos, 2);
    if (!minute || !readChar(text, pos, ':')) return std::nullopt;
    auto second = readDigits(text, pos, 2);
    if (!second) return std::nullopt;
    auto fraction = readFraction(text, pos);
    // Anything left over fails, including a "Z" or an offset after the seconds.
    if (!fraction || pos != text.size()) return std::nullopt;
    parts.date = {*year, *month, *day};
    parts.hour = *hour;
    parts.minute = *minute;
    parts.second = *second;
    parts.fraction = *fraction;
    // Until here just the shape of the text is checked; a date such as 2023-02-29 is turned down
    // by this call.
    return ticksFromParts(parts);
}

std::optional<int64_t> parseUtcOffset(std::string_view text) {
    // The form is fixed at six characters, as in "+05:30"; "Z" and "+5:30" do not qualify.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::size_t pos = 1;
    auto hours = readDigits(text, pos, 2);
    if (!hours || !readChar(text, pos, ':')) return std::nullopt;
    auto minutes = readDigits(text, pos, 2);
    if (!minutes || *minutes > 59) return std::nullopt;
    int64_t offset = *hours * kTicksPerHour + *minutes * kTicksPerMinute;
    // The limit is tested on the magnitude, before the sign is applied, so it holds for both
    // directions.
    if (offset > kMaxUtcOffsetTicks) return std::nullopt;
    return text[0] == '-' ? -offset : offset;
}

std::string isoText(int64_t ticks) {
    char buffer[48];
    if (ticks < 0 || ticks > kMaxTicks) {
        std::snprintf(buffer, sizeof buffer, "invalid date (%lld ticks)", static_cast<long long>(ticks));
        return buffer;
    }
    DateTimeParts p = partsFromTicks(ticks);
    // The year is padded to four digits, which parseIsoLocal needs to read the text back.
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", p.date.year, p.date.month,
                          p.date.day, p.hour, p.minute, p.second);
    std::string text(buffer, static_cast<std::size_t>(n));
    if (p.fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(p.fraction));
        std::string fraction(buffer);
        // A fraction of 5,000,000 prints as ".5000000" and is cut to ".5". Since it is not zero,
        // some other digit remains and the dot is never reached.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += fraction;
    }
    return text;
}

std::string utcOffsetText(int64_t offsetTicks) {
    // Works on the magnitude so that the sign is printed once: -330 minutes becomes "-05:30".
    // Parts of a minute are dropped.
    int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / kTicksPerMinute;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", offsetTicks < 0 ? '-' : '+',
                  static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    return buffer;
}

DeviceClock DeviceClock::fromSystem() {
    auto now = std::chrono::system_clock::now();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    int64_t utc = kUnixEpochTicks + std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The fields tm_year and tm_mon count from 1900 and from 0, hence the additions below.
    std::tm local = localCalendar(t);
    // The offset is the local calendar reading of second t less the UTC reading of the same second.
    int64_t localSeconds = daysFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}) * 86400 +
                           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Both sides are whole seconds since 0001-01-01, so the fraction of now cannot leak into the
    // offset. At two hours east the difference is 7200 seconds.
    int64_t offset = (localSeconds - (kUnixEpochSeconds + static_cast<int64_t>(t))) * kTicksPerSecond;
    DeviceClock clock;
    clock.set(utc + offset, offset);
    return clock;
}

void DeviceClock::advance(double realSeconds) {
    // Written as a negated comparison so that NaN is ignored too, along with zero, negative and
    // infinite times.
    if (!(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
    // Rounding to the nearest tick and carrying the rest keeps the clock within half a tick of
    // the summed frame times, so 60 frames of 1/60 s make exactly one second, not one tick less.
    pendingTicks_ += realSeconds * static_cast<double>(kTicksPerSecond);
    double whole = std::floor(pendingTicks_ + 0.5); // never negative: the rest stays in -0.5..0.5
    // A frame of 1/60 s is 166,666.67 ticks: 166,667 are added and about -0.33 is carried into the
    // next frame.
    pendingTicks_ -= whole;
    // Compared as doubles before the cast, because converting a value too large for int64_t is
    // undefined. The clock stops at the last tick.
    if (whole >= static_cast<double>(kMaxTicks - localTicks_)) {
        localTicks_ = kMaxTicks;
        return;
    }
    localTicks_ += static_cast<int64_t>(whole);
}

void DeviceClock::set(int64_t localTicks, int64_t offsetTicks) {
    localTicks_ = std::clamp<int64_t>(localTicks, 0, kMaxTicks);
    offsetTicks_ = std::clamp<int64_t>(offsetTicks, -kMaxUtcOffsetTicks, kMaxUtcOffsetTicks);
    // The carried part of a tick belonged to the previous reading.
    pendingTicks_ = 0.0;
}

} // namespace qf
