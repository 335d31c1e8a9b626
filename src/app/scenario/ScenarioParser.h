#pragma once
// Reads scenario files: one command a line, words separated by blanks, "quoted text" with \" and
// \\ escapes, blank lines, and comments. A `#` starts a comment at the start of a line, or later
// in the line as a word of its own (`frames 10  # settle`); `#0/Door` and `#ff8800` are words. The first word
// is the command; `expect` takes the next word with it ("expect text"). A malformed line is reported as
// "FILE:LINE: what is wrong".
//
//   auto parsed = parseScenario(text, "door.scn");
//   if (parsed.error) { print(*parsed.error); return 2; }

#include "app/scenario/ScenarioCommand.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct ScenarioParse {
    ScenarioScript script;
    std::optional<std::string> error; ///< "FILE:LINE: reason" of the first malformed line
};

ScenarioParse parseScenario(std::string_view text, const std::string& file);
/// Reads and parses a file; an unreadable file is an error naming it.
ScenarioParse readScenario(const std::filesystem::path& path);

/// Splits one line into tokens (comments dropped); the reason when the line is malformed.
std::optional<std::string> tokenizeLine(std::string_view line, std::vector<ScenarioToken>& tokens);

} // namespace qf
