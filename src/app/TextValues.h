#pragma once
// Strict readers of numbers and flags written on the command line or in a scenario: the whole
// text must be the value (no spaces, no trailing characters), and none of them depends on the
// locale. Each gives nothing for text that is not a value of its kind.
//
//   if (auto frames = parseInteger("120")) ...     // 120
//   parseNumber("1e-3"); parseBool("true");

#include <cstdint>
#include <optional>
#include <string_view>

namespace qf {

std::optional<long long> parseInteger(std::string_view text);
std::optional<std::uint64_t> parseUnsigned(std::string_view text);
/// A finite decimal number ("nan" and "inf" are not numbers here).
std::optional<double> parseNumber(std::string_view text);
/// "true" or "false".
std::optional<bool> parseBool(std::string_view text);

} // namespace qf
