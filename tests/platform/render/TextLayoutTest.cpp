#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// A font where every letter is half as wide as the text is high, and lines are exactly one size apart.
FontMeasures monospace() {
    FontMeasures f;
    f.ascent = 0.8f;
    f.descent = 0.2f;
    f.lineGap = 0.0f;
    f.advance = [](char32_t) { return 0.5f; };
    return f;
}

std::vector<std::u32string> textsOf(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const auto& line : layout.lines) out.push_back(line.text);
    return out;
}

TEST(TextLayoutTest, WrapsBetweenWordsAtTheRectsWidth) {
    // Size 10: 5 px a letter, so a 60 px rect holds 12 letters.
    const CanvasRect rect{{0, 0}, {60, 100}};
    struct Case {
        std::string text;
        bool wrap;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"find the gate key now", true, {U"find the", U"gate key now"}},
        {"find the gate key now", false, {U"find the gate key now"}},
        {"one\ntwo three", true, {U"one", U"two three"}},
        {"a\n\nb", true, {U"a", U"", U"b"}},
        {"basementbasementbase", true, {U"basementbase", U"mentbase"}}, // a word wider than the rect
        {"", true, {U""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout = layoutText(c.text, rect, 10.0f, TextAlignment::UpperLeft, c.wrap, monospace());
        EXPECT_EQ(textsOf(layout), c.lines);
        for (const auto& line : layout.lines) EXPECT_FLOAT_EQ(line.width, 5.0f * line.text.size());
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockAndEachLine) {
    const CanvasRect rect{{100, 200}, {200, 300}}; // 100 x 100
    struct Case {
        TextAlignment alignment;
        float firstX, secondX; ///< "abcd" (20 px) and "ab" (10 px)
        float firstBaseline;
    };
    // Two lines of 10 px: the block is 20 px high; the first baseline is 8 px below its top.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 100, 100, 292},   {TextAlignment::UpperCenter, 140, 145, 292},
        {TextAlignment::MiddleRight, 180, 190, 252}, {TextAlignment::LowerLeft, 100, 100, 212},
        {TextAlignment::LowerCenter, 140, 145, 212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextLayout layout = layoutText("abcd\nab", rect, 10.0f, c.alignment, true, monospace());
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.lines[1].x, c.secondX);
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.firstBaseline);
        EXPECT_FLOAT_EQ(layout.lines[1].baseline, c.firstBaseline - 10.0f);
    }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesWhatIsNotUtf8) {
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {"key", U"key"},
        {"caf\xc3\xa9 \xe2\x80\x94 ok", U"caf\u00e9 \u2014 ok"},
        {"\xf0\x9f\x94\x91", U"\U0001F511"},
        {"a\xffz", U"a\uFFFDz"},             // a byte that never starts a sequence
        {"a\xc3z", U"a\uFFFDz"},             // a sequence cut short by a plain letter
        {"end\xe2\x80", U"end\uFFFD\uFFFD"}, // cut short by the end
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.text) << c.bytes;
}

} // namespace
} // namespace qf
