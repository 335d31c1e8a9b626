// Text from files is checked for UTF-8 where it enters, and made printable where it meets a
// terminal.

#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Utf8Test, TheFirstIllFormedByteIsFound) {
    const std::pair<std::string, std::optional<std::size_t>> cases[] = {
        {"plain", std::nullopt},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91", std::nullopt},
        {"\xFF", 0},
        {"ab\xC3", 2},           // cut short
        {"ab\xC3(", 2},          // a continuation byte missing
        {"\xC0\xAF", 0},         // overlong
        {"\xE0\x80\xAF", 0},     // overlong
        {"\xED\xA0\x80", 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0}, // beyond U+10FFFF
        {"ok \x80", 3},          // a lone continuation byte
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& [text, at] : cases) EXPECT_EQ(invalidUtf8At(text), at) << text;
}

TEST(Utf8Test, ControlAndIllFormedBytesAreShownEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"line one\n\tline two", "line one\n\tline two"},
        {"\x1B[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"bell\x07 del\x7F", "bell\\x07 del\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\xc2\\x9b31m"}, // C1 CSI, which terminals obey too
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad \xFF byte", "bad \\xff byte"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown);
}

} // namespace
} // namespace qf
