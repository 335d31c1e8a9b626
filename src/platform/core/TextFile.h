#pragma once
// Reading a file the user names (a scene, project.json, a scenario) as text: only a regular file
// (a folder, a device or a pipe is refused), and at most `maxInputFileBytes`, so /dev/zero or a
// huge download gives one error instead of eating the memory.
//
//   TextFileRead read = readTextFile("assets/scenes/Main.json");
//   if (!read.error.empty()) report(read.error); // "is a folder, not a file"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

/// The largest input file read: 16 MiB (the Gameplay level is about 0.25 MiB).
inline constexpr std::size_t maxInputFileBytes = std::size_t{16} << 20;

/// The error of a file that is not there or may not be opened.
inline constexpr std::string_view cannotOpenFile = "cannot open the file";

struct TextFileRead {
    std::string text;
    std::string error; ///< why the file was not read (without the file's name); empty when it was
};

TextFileRead readTextFile(const std::filesystem::path& path, std::size_t maxBytes = maxInputFileBytes);

} // namespace qf
