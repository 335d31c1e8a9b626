#pragma once
// CaptionTable: the words of the voice clips, read from a JSON object that maps clip paths (as the
// scenes name them) to one short line each (assets/audio/captions.json; docs/hud.md):
//
//   { "audio/neighbour_alert.wav": "Hey! Who's there?" }
//
// A table with any problem gives no captions at all, and each problem comes back with the file, a
// JSON pointer into it and what is wrong, so that one typo is found and fixed in one go.

#include "platform/core/FieldCodec.h"
#include "platform/scene/SceneError.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct CaptionTable {
    /// The longest caption, in characters: it must fit the caption bar at the bottom of the screen.
    static constexpr std::size_t maxLength = 120;

    std::map<std::string, std::string, std::less<>> lines;

    /// The caption of `clipPath`, or none.
    const std::string* find(std::string_view clipPath) const;
};

struct CaptionTableRead {
    CaptionTable table; ///< empty when there are errors
    std::vector<SceneError> errors;
};

/// A table from parsed JSON; `file` names it in the errors.
CaptionTableRead parseCaptionTable(const Json& document, const std::string& file);
/// `path` is relative to `assetsDir` and must stay inside it.
CaptionTableRead readCaptionTable(const std::filesystem::path& assetsDir, const std::string& path);

} // namespace qf
