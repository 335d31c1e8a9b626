#pragma once
// Reading a JSON file at the boundary: the file's text is parsed without letting an exception into
// the game. Whatever is wrong comes back as a SceneError naming the line and column: a syntax
// error, a number too large for a double (`1e400`), lists and objects nested deeper than
// `maxJsonDepth`, a file that is not a regular file or is larger than `maxInputFileBytes`.
//
//   auto parsed = readJsonFile(path, path.string());
//   if (auto* error = std::get_if<SceneError>(&parsed)) ...;

#include "platform/core/FieldCodec.h"
#include "platform/scene/SceneError.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace qf {

/// How deep lists and objects may nest in any JSON the program reads (a scene's objects take two
/// levels each: the object and its "children" list). The shipped level needs 17.
inline constexpr std::size_t maxJsonDepth = 128;

struct TextPosition {
    std::size_t line = 1;   ///< from 1
    std::size_t column = 1; ///< from 1, in bytes
};

/// The line and column of the byte at `offset` (0-based) of `text`.
TextPosition positionOfOffset(std::string_view text, std::size_t offset);

/// Parses `text`; `file` names it in the error.
std::variant<Json, SceneError> parseJsonText(std::string_view text, const std::string& file);
/// Reads and parses the file at `path`; `file` names it in the error.
std::variant<Json, SceneError> readJsonFile(const std::filesystem::path& path, const std::string& file);

} // namespace qf
