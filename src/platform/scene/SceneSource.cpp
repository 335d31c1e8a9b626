/*
 * Works out which file a scene request means and which build index it carries. A request is first
 * classed as path or name; names and indices then meet in buildScene, which checks the asset,
 * while paths are taken as given. Failures come back as a SceneError in the variant, and no scene
 * is parsed here.
 */
#include "platform/scene/SceneSource.h"

#include "platform/core/AssetPath.h"
#include "platform/scene/ProjectSettings.h"

namespace qf {

namespace fs = std::filesystem;

namespace {

bool looksLikePath(std::string_view text) {
    // "Main" is a name; "Main.json" and "scenes/Main" are paths.
    return text.find('/') != std::string_view::npos || text.ends_with(".json");
}

std::variant<SceneSource, SceneError> buildScene(const ProjectSettings& project, const fs::path& assetsDir,
                                                 int index) {
    // Both callers have checked that the index lies inside the build list.
    const std::string& name = project.buildScenes[static_cast<std::size_t>(index)];
    fs::path path = SceneSource::fileOf(assetsDir, name);
    // A scene file linked to one outside the assets folder is not read.
    AssetFile file = resolveAssetPath(assetsDir, "scenes/" + name + ".json");
    if (!file.error.empty()) return SceneError{path.string(), "", file.error};
    return SceneSource{name, path, path.string(), index};
}

} // namespace

fs::path SceneSource::fileOf(const fs::path& assetsDir, std::string_view name) {
    return assetsDir / "scenes" / (std::string(name) + ".json");
}

std::variant<SceneSource, SceneError>
SceneSource::find(const ProjectSettings& project, const fs::path& assetsDir, std::string_view nameOrPath) {
    std::string text(nameOrPath);
    if (!looksLikePath(text)) {
        int index = project.buildIndexOf(text);
        if (index < 0)
            return SceneError{text, "", "not a scene of the build list (project.json \"buildScenes\")"};
        return buildScene(project, assetsDir, index);
    }
    fs::path path(text);
    SceneSource source{path.stem().string(), path, text, -1};
    int index = project.buildIndexOf(source.name);
    std::error_code ec;
    // A matching stem is not enough: "other/Main.json" keeps -1 unless it is the same file as the
    // build list's Main. With the error code overload, a missing file yields false rather than an
    // exception, so the index stays -1 then too.
    if (index >= 0 && fs::equivalent(path, fileOf(assetsDir, source.name), ec)) source.buildIndex = index;
    return source;
}

std::variant<SceneSource, SceneError> SceneSource::at(const ProjectSettings& project,
                                                      const fs::path& assetsDir, int buildIndex) {
    int count = static_cast<int>(project.buildScenes.size());
    // Negative indices are refused here, before the cast to an unsigned type in buildScene.
    if (buildIndex < 0 || buildIndex >= count) {
        return SceneError{"build index " + std::to_string(buildIndex), "",
                          "out of range: the build list has " + std::to_string(count) + " scene(s)"};
    }
    return buildScene(project, assetsDir, buildIndex);
}

} // namespace qf
