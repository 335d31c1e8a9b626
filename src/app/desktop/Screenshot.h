#pragma once
// Screenshot: writes what the back buffer holds (call before the swap) as an RGB PNG file. GL rows
// come bottom-up and are flipped on the way, so the file reads like the window.
//
//   if (auto error = writeScreenshot("shot.png", width, height)) err << *error;

#include <filesystem>
#include <optional>
#include <string>

namespace qf {

std::optional<std::string> writeScreenshot(const std::filesystem::path& file, int width, int height);

} // namespace qf
