/*
 * Turns UTF-8 text into rows and places them in a rect. The bytes are decoded first, so later
 * steps work on code points. layoutText then cuts at line feeds, has each paragraph wrapped if
 * asked, and works out the block's height only once the number of rows is known, since each row's
 * position follows from it. Widths are the font's advances summed per character.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace qf {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Bytes a UTF-8 sequence takes after its lead byte, and the lead's own payload bits.
bool leadOf(unsigned char lead, int& more, char32_t& code) {
    // The high bits tell the length: 0xE2 is 1110 0010, so two bytes follow and the payload is 2.
    // A continuation byte (0x80 to 0xBF) matches no test and is refused as a lead.
    if (lead < 0x80) return more = 0, code = lead, true;
    if ((lead & 0xE0) == 0xC0) return more = 1, code = lead & 0x1Fu, true;
    if ((lead & 0xF0) == 0xE0) return more = 2, code = lead & 0x0Fu, true;
    if ((lead & 0xF8) == 0xF0) return more = 3, code = lead & 0x07u, true;
    return false;
}

float widthOf(std::u32string_view text, float size, const FontMeasures& font) {
    float w = 0.0f;
    for (char32_t c : text) w += font.advance(c) * size;
    return w;
}

// Greedy word wrap of one paragraph into lines no wider than `width` where the words allow.
void wrapParagraph(std::u32string_view paragraph, float width, float size, const FontMeasures& font,
                   std::vector<std::u32string>& out) {
    // Remembered so that a paragraph that added no row, being empty or only spaces, still gets
    // one.
    const std::size_t first = out.size();
    std::u32string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = paragraph.find(U' ', i);
        if (end == std::u32string_view::npos) end = paragraph.size();
        std::u32string_view word = paragraph.substr(i, end - i);
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (widthOf(candidate, size, font) <= width || (line.empty() && word.empty())) {
            line = std::move(candidate);
        } else if (!line.empty()) {
            out.push_back(std::move(line));
            line.clear();
            continue; // the word starts the next line
        } else {
            // A word wider than the line: as many letters as fit, at least one.
            std::size_t fit = 1;
            while (fit < word.size() && widthOf(word.substr(0, fit + 1), size, font) <= width) ++fit;
            // With 8 pixels a letter and a width of 20, "abcdef" gives "ab" and "cd" here, and
            // "ef" goes on as an ordinary word. Taking at least one letter keeps the loop moving
            // when even that is too wide.
            out.emplace_back(word.substr(0, fit));
            i += fit;
            continue;
        }
        i = end + 1;
    }
    if (!line.empty() || out.size() == first) out.push_back(std::move(line));
}

// Share of the spare height that goes above the block.
float rowOf(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return 0.0f;
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        return 0.5f;
    default:
        return 1.0f;
    }
}

// Share of the spare width that goes left of a line.
float columnOf(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return 0.0f;
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return 0.5f;
    default:
        return 1.0f;
    }
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        int more = 0;
        char32_t code = 0;
        if (!leadOf(static_cast<unsigned char>(text[i]), more, code) || i + more >= text.size()) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= more; ++k) {
            auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (b & 0x3Fu);
        }
        out.push_back(ok ? code : replacement);
        // After a bad sequence only the lead is skipped, so the byte that broke it is read again
        // as a possible lead.
        i += ok ? static_cast<std::size_t>(more) + 1 : 1;
    }
    return out;
}

TextLayout layoutText(std::string_view text, const CanvasRect& rect, float fontSize, TextAlignment alignment,
                      bool wrap, const FontMeasures& font) {
    std::u32string all = decodeUtf8(text);
    std::vector<std::u32string> rows;
    const float width = rect.size().x;
    std::size_t start = 0;
    // The bound is inclusive so that empty text gives one empty row and a closing line feed gives
    // an empty last row.
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view paragraph(all.data() + start, end - start);
        if (wrap)
            wrapParagraph(paragraph, width, fontSize, font, rows);
        else
            rows.emplace_back(paragraph);
        start = end + 1;
    }
    TextLayout layout;
    const float lineHeight = font.lineHeight() * fontSize;
    const float blockHeight = lineHeight * static_cast<float>(rows.size());
    // With y up, a 40 pixel block centred in a 100 pixel rect starts 30 below the top. A block
    // taller than the rect makes the spare height negative, so a lower one spills over the top.
    const float top = rect.max.y - (rect.size().y - blockHeight) * rowOf(alignment);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TextLine line;
        line.width = widthOf(rows[i], fontSize, font);
        line.x = rect.min.x + (width - line.width) * columnOf(alignment);
        line.baseline = top - lineHeight * static_cast<float>(i) - font.ascent * fontSize;
        line.text = std::move(rows[i]);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

} // namespace qf
