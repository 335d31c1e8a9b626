/*
 * Checks the conversion of local dates to a 64-bit number and back, and the decimal text of that
 * number. The low 62 bits hold a tick count and the top two bits its kind: 2 for local, whose
 * count is in UTC, 1 for UTC and 0 for unspecified. Most tests parse ISO texts to ticks, convert
 * them with a UTC offset and compare the result with ticks again.
 */
#include "platform/services/BinaryDate.h"

#include "platform/services/DeviceClock.h"

#include <gtest/gtest.h>

namespace qf {

namespace {

struct BinaryCase {
    const char* local;
    const char* offset;
};

} // namespace

TEST(BinaryDateTest, LocalDatesRoundTripAcrossTheCalendarAndAreMarkedLocal) {
    // The dates sit at both ends of the calendar, where applying the offset can leave its range:
    // 03:00 on the first day at +05:30 is two and a half hours before tick 0 in UTC.
    const BinaryCase cases[] = {
        {"0001-01-01T00:00:00", "+00:00"},         {"0001-01-01T03:00:00", "+05:30"}, // UTC before tick 0
        {"0001-01-01T00:00:00", "+14:00"},         {"0001-01-02T00:00:00", "-10:00"},
        {"2026-12-25T04:00:00.1234567", "+01:00"}, {"9999-12-31T23:59:59.9999999", "+00:00"},
        {"9999-12-31T20:00:00", "-03:00"},
    };
    for (const BinaryCase& c : cases) {
        const int64_t local = *parseIsoLocal(c.local);
        const int64_t offset = *parseUtcOffset(c.offset);
        const int64_t binary = localToBinary(local, offset);
        // Kind 2 is binary 10, so the sign bit is set and the signed value is negative, as the
        // next line expects.
        EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 2u) << c.local << " " << c.offset;
        EXPECT_LT(binary, 0) << c.local;
        EXPECT_EQ(localFromBinary(binary, offset), local) << c.local << " " << c.offset;
        EXPECT_EQ(parseBinaryDateText(binaryDateText(binary)), binary) << c.local;
    }
}

TEST(BinaryDateTest, ANegativeUtcCountIsKeptPlusTwoToThe62) {
    const int64_t local = *parseIsoLocal("0001-01-01T01:00:00");
    // 01:00 at +02:00 is one hour before tick 0, a count of minus one hour. Masked to 62 bits it
    // becomes 2^62 less one hour.
    const int64_t binary = localToBinary(local, 2 * kTicksPerHour);
    const int64_t stored = static_cast<int64_t>(static_cast<uint64_t>(binary) & ((uint64_t{1} << 62) - 1));
    EXPECT_EQ(stored, (int64_t{1} << 62) - kTicksPerHour);
}

TEST(BinaryDateTest, ReadingWithAnotherOffsetKeepsTheInstant) {
    const int64_t local = *parseIsoLocal("2026-12-25T12:00:00");
    // 12:00 at +01:00 is 11:00 UTC, which at -05:00 reads 06:00.
    const int64_t binary = localToBinary(local, *parseUtcOffset("+01:00"));
    // The same instant on a device moved to New York: 06:00 there.
    EXPECT_EQ(localFromBinary(binary, *parseUtcOffset("-05:00")), *parseIsoLocal("2026-12-25T06:00:00"));
}

TEST(BinaryDateTest, OnlyWholeDecimal64BitTextsParse) {
    EXPECT_EQ(parseBinaryDateText("-8584392436854775808"), INT64_C(-8584392436854775808));
    EXPECT_EQ(parseBinaryDateText("0"), 0);
    // The two long numbers lie just one outside the signed 64-bit range, above and below.
    for (const char* bad : {"", "-", "+5", " 12", "12 ", "12a", "0x10", "1.5", "9223372036854775808",
                            "-9223372036854775809", "garbage"})
        EXPECT_FALSE(parseBinaryDateText(bad).has_value()) << '"' << bad << '"';
}

TEST(BinaryDateTest, UtcAndUnspecifiedKindsReadToo) {
    const int64_t ticks = *parseIsoLocal("2026-01-01T00:00:00");
    const int64_t utcKind = static_cast<int64_t>((uint64_t{1} << 62) | static_cast<uint64_t>(ticks));
    // A UTC count gets the offset added, while the unspecified kind below comes back unchanged
    // whatever the offset. A count past the last tick gives no value.
    EXPECT_EQ(localFromBinary(utcKind, kTicksPerHour), ticks + kTicksPerHour);
    EXPECT_EQ(localFromBinary(ticks, kTicksPerHour), ticks);
    EXPECT_FALSE(localFromBinary(kMaxTicks + 1, 0).has_value());
}

} // namespace qf
