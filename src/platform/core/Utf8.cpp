/*
 * Walks text one UTF-8 sequence at a time, either to find the first ill-formed one or to build a
 * copy fit for a terminal. Both walks rely on utf8SequenceLength, whose 0 means ill-formed; each
 * must handle that case itself, since adding 0 to the index would loop forever.
 */
#include "platform/core/Utf8.h"

namespace qf {

namespace {

/// The length of the well-formed UTF-8 sequence at `text[i]`, or 0 (the Unicode standard's table
/// of well-formed byte sequences).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at
    // 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrowed for four leads: after 0xE0 and 0xF0 it rules out
        // overlong forms, after 0xED the surrogates from U+D800, and after 0xF4 anything above
        // U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read; a sequence cut off by the end of the text
    // counts as ill-formed.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

} // namespace

// Gives the offset where the bad sequence starts, not of the byte inside it that breaks it: for
// 'a', 'b', 0xE2, 0x82 the result is 2.
std::optional<std::size_t> invalidUtf8At(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::nullopt;
}

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8SequenceLength(text, i);
        // The length test comes before text[i + 1] is read, so a lone 0xC2 at the end is not read
        // past. U+0085, stored as C2 85, is written as \xc2\x85.
        const bool c1 = c == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // Advances by a single byte, so the bytes after a bad lead are judged afresh: E2 82 41
        // gives \xe2\x82A. A carriage return is escaped too, as \x0d.
        if (length == 0 || (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            appendEscaped(out, c);
            ++i;
        } else if (c1) {
            appendEscaped(out, c);
            appendEscaped(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

} // namespace qf
