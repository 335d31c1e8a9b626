#pragma once
// TextLayout: where the lines of a UiText go inside its rect, given a font's measures. Lines
// break at '\n' and, when wrapping, between words at the rect's width (a word wider than the
// rect breaks between letters). Alignment places the block of lines: upper, middle or lower,
// and each line left, centre or right. Positions are canvas pixels, y up; text is UTF-8 (a byte
// sequence that is not UTF-8 reads as U+FFFD).
//
//   TextLayout layout = layoutText(text.text, rect, text.fontSize, text.alignment, text.wrap, font);
//   for (const TextLine& line : layout.lines) drawGlyphs(line.text, {line.x, line.baseline});

#include "platform/ui/CanvasRect.h"
#include "platform/ui/UiText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

/// A font's measures for text 1 pixel high (multiply by the font size).
struct FontMeasures {
    float ascent = 0.8f;  ///< baseline to the top of the tallest letters
    float descent = 0.2f; ///< baseline to the bottom of the lowest ones (positive)
    float lineGap = 0.0f; ///< extra space between lines
    std::function<float(char32_t)> advance = [](char32_t) { return 0.5f; };

    float lineHeight() const { return ascent + descent + lineGap; }
};

struct TextLine {
    std::u32string text;
    float x = 0.0f;        ///< left end of the line
    float baseline = 0.0f; ///< y of the baseline
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
};

std::u32string decodeUtf8(std::string_view text);

TextLayout layoutText(std::string_view text, const CanvasRect& rect, float fontSize, TextAlignment alignment,
                      bool wrap, const FontMeasures& font);

} // namespace qf
