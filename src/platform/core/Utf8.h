#pragma once
// Text that comes from files is checked once where it enters (a scenario line, a JSON string is
// checked by the JSON parser), so the rest of the program may pass it to JSON and print it.
// Text that goes to a terminal is made printable there: control bytes and bytes that are not
// UTF-8 are shown as \xNN instead of reaching the terminal raw.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

/// The offset of the first byte that does not start (or continue) a well-formed UTF-8 sequence,
/// or nothing when `text` is well-formed (overlong forms and surrogates are not).
std::optional<std::size_t> invalidUtf8At(std::string_view text);

/// `text` with C0 and C1 control characters (line feeds and tabs kept), DEL and ill-formed
/// bytes written as \xNN (a C1 character as the \xNN of each of its two bytes).
std::string printableText(std::string_view text);

} // namespace qf
