#pragma once
// Telling a user which scenes there are when a verb is given a name the build list lacks:
//
//   if (auto problem = unknownSceneName(project, "Nope")) err << "play: " << *problem << "\n";
//   // play: no scene "Nope" in the build list; its scenes: Main, Gameplay

#include <optional>
#include <string>
#include <string_view>

namespace qf {

struct ProjectSettings;

/// Why `nameOrPath` names no scene of the build list, listing the build list's scenes; nothing
/// when it does, or when it is the path of a scene file (which the loader reads as it is).
std::optional<std::string> unknownSceneName(const ProjectSettings& project, std::string_view nameOrPath);

} // namespace qf
