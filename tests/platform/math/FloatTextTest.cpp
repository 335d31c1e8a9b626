/*
 * Checks that numbers turn into text the same way everywhere: up to seven significant digits,
 * trailing zeros dropped, an exponent for very large or small values, and a decimal point whatever
 * the process locale says.
 */
#include "platform/math/FloatText.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

namespace qf {
namespace {

struct Case {
    // A float widens to double exactly, so 0.1f arrives here as about 0.10000000149 and the
    // rounding to seven digits has to hide the tail.
    double value;
    const char* text;
};

const std::vector<Case> kCases = {
    {0.9, "0.9"},
    {45.670002, "45.67"},
    {100, "100"},
    {0.1f, "0.1"},            // a float's rounding noise stays hidden
    {16.666666f, "16.66667"}, // 7 significant digits
    {1.0f / 3.0f, "0.3333333"},
    {-2.5, "-2.5"},
    {0.0, "0"},
    {-0.0, "0"},
    {1234567, "1234567"},
    {9999999, "9999999"},
    {12345678, "1.234568e+07"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {-1.5e-10, "-1.5e-10"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {std::numeric_limits<double>::infinity(), "Infinity"},
    {-std::numeric_limits<double>::infinity(), "-Infinity"},
};

TEST(FloatTextTest, GeneralFormatWithSevenSignificantDigits) {
    for (const Case& c : kCases) EXPECT_EQ(floatText(c.value), c.text) << "value " << c.value;
}

TEST(FloatTextTest, IgnoresTheProcessLocale) {
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::string text = floatText(2.5);
    // The locale belongs to the whole process, so it is put back before the check and before other
    // tests run.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "2.5") << "under " << chosen;
}

TEST(FloatTextTest, IntText) {
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(-42), "-42");
    EXPECT_EQ(intText(10000), "10000");
    EXPECT_EQ(intText(LLONG_MAX), "9223372036854775807");
    // The lowest value has no positive counterpart in the type, so negating it to print its digits
    // would overflow.
    EXPECT_EQ(intText(LLONG_MIN), "-9223372036854775808");
}

} // namespace
} // namespace qf
