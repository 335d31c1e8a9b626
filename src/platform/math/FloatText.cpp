#include "platform/math/FloatText.h"

#include <charconv>
#include <cmath>

namespace qf {

std::string floatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // to_chars with a precision is printf's %.7g in the C locale, whatever the process locale is.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    if (text == "-0") return "0";
    return text;
}

std::string intText(long long v) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace qf
