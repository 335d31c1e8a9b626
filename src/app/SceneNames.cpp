#include "app/SceneNames.h"

#include "platform/scene/ProjectSettings.h"

namespace qf {

std::optional<std::string> unknownSceneName(const ProjectSettings& project, std::string_view nameOrPath) {
    // The same test the scene loader uses to tell a file's path from a build-list name.
    if (nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(".json")) return std::nullopt;
    if (project.buildIndexOf(nameOrPath) >= 0) return std::nullopt;
    std::string names;
    for (const auto& scene : project.buildScenes) names += (names.empty() ? "" : ", ") + scene;
    return "no scene \"" + std::string(nameOrPath) +
           "\" in the build list; its scenes: " + (names.empty() ? "none" : names);
}

} // namespace qf
