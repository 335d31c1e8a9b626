/*
 * Packs a local date-time and its offset into one 64-bit number, unpacks it under a possibly
 * different offset, and converts that number to and from decimal text. The kind bits decide how
 * the ticks are read back.
 */
#include "platform/services/BinaryDate.h"

#include "platform/services/DeviceClock.h"

#include <algorithm>
#include <charconv>

namespace qf {

namespace {

constexpr uint64_t kBinaryTicksMask = (uint64_t{1} << 62) - 1;
constexpr int64_t kBinaryTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kKindLocal = 2;
constexpr uint64_t kKindLocalAmbiguous = 3;
constexpr uint64_t kKindUtc = 1;

} // namespace

int64_t localToBinary(int64_t localTicks, int64_t utcOffsetTicks) {
    int64_t utc = localTicks - utcOffsetTicks;
    // One hour past midnight on the first day at offset +2 h is -1 h in UTC; adding 2^62 makes it
    // fit the unsigned 62-bit field.
    if (utc < 0) utc += kBinaryTicksCeiling;
    // Kind 2 sets the top bit, so the result is negative.
    return static_cast<int64_t>((kKindLocal << 62) | (static_cast<uint64_t>(utc) & kBinaryTicksMask));
}

std::optional<int64_t> localFromBinary(int64_t binary, int64_t utcOffsetTicks) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    const uint64_t kind = bits >> 62;
    int64_t ticks = static_cast<int64_t>(bits & kBinaryTicksMask);
    if (kind == kKindLocal || kind == kKindLocalAmbiguous) {
        // Anything above the calendar's last tick plus a day can only be a negative count kept
        // plus 2^62.
        if (ticks > kMaxTicks + kTicksPerDay) ticks -= kBinaryTicksCeiling;
        return std::clamp<int64_t>(ticks + utcOffsetTicks, 0, kMaxTicks);
    }
    // The wrapped negative form belongs to local kinds; here a count this large is an error.
    if (ticks > kMaxTicks) return std::nullopt;
    if (kind == kKindUtc) return std::clamp<int64_t>(ticks + utcOffsetTicks, 0, kMaxTicks);
    // An unspecified kind has no zone, so no offset is applied.
    return ticks;
}

std::optional<int64_t> parseBinaryDateText(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Rejects overflow and trailing characters such as "12x".
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

std::string binaryDateText(int64_t binary) {
    return std::to_string(binary);
}

} // namespace qf
