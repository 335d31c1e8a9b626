/*
 * The number readers drop one leading '+' and leave the rest to from_chars by way of parseWhole,
 * which takes a value only if it uses up the whole text.
 */
#include "app/TextValues.h"

#include <charconv>
#include <cmath>

namespace qf {

namespace {
template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For "12x" the reading stops at the x, short of end; a value out of range sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
} // namespace

std::optional<long long> parseInteger(std::string_view text) {
    // from_chars takes no leading '+', but people write one.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return parseWhole<long long>(text);
}

// No test for '-' is needed: from_chars refuses a minus sign for unsigned types.
std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    if (text.size() > 1 && text[0] == '+') text.remove_prefix(1);
    return parseWhole<std::uint64_t>(text);
}

std::optional<double> parseNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    auto value = parseWhole<double>(text);
    // from_chars itself accepts "inf" and "nan".
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

} // namespace qf
