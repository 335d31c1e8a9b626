#pragma once
// Reading a JSON file at the boundary: the file's text is parsed without letting an exception into
// the game, and a syntax error comes back as a SceneError naming the line and column.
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
