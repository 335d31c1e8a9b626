#pragma once
// The 64-bit binary form of a date-time, as the reward chest stores its unlock moment: the top two
// bits give the kind (00 unspecified, 01 UTC, 10 local; 11 also local) and the low 62 bits the
// ticks. A local date-time is kept as its UTC instant, so reading it back with the device's offset
// of the moment gives the same instant in the new zone. A UTC tick count below 0 (only a local date
// in the first hours of 0001-01-01 east of Greenwich has one) is kept plus 2^62.
//
//     int64_t v = localToBinary(clock.localTicks(), clock.utcOffsetTicks());   // negative: local kind
//     localFromBinary(v, clock.utcOffsetTicks());                              // the local ticks again
//     parseBinaryDateText("-8584...")                                          // nothing unless decimal

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

/// The binary form of a local date-time given with the offset in force at that moment.
int64_t localToBinary(int64_t localTicks, int64_t utcOffsetTicks);
/// Local ticks of a binary form, the instant seen with `utcOffsetTicks`; clamped to 0..kMaxTicks.
/// Nothing when the ticks of an unspecified or UTC form lie outside the calendar.
std::optional<int64_t> localFromBinary(int64_t binary, int64_t utcOffsetTicks);
/// A signed 64-bit decimal integer, the whole text: an optional '-' and digits, nothing else.
std::optional<int64_t> parseBinaryDateText(std::string_view text);
std::string binaryDateText(int64_t binary);

} // namespace qf
