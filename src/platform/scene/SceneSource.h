#pragma once
// SceneSource: which file a scene request means. A name from the build list of project.json is
// the file scenes/NAME.json below the assets folder; anything holding a "/" or ending in ".json"
// is the path of a scene file, relative to the working folder unless absolute.
//
//   auto source = SceneSource::find(project, assetsDir, "Main");
//   if (auto* s = std::get_if<SceneSource>(&source)) readJsonFile(s->path, s->file);

#include "platform/scene/SceneError.h"

#include "platform/core/FieldCodec.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace qf {

struct ProjectSettings;

struct SceneSource {
    std::string name;           ///< the file's stem: the active scene name once loaded
    std::filesystem::path path; ///< the file to read
    std::string file;           ///< how errors name the file
    int buildIndex = -1;        ///< -1 when the file is not the build list's scene of that name
    /// A scene of a loaded content package: already parsed, no file to read.
    std::shared_ptr<const Json> document;

    static std::variant<SceneSource, SceneError>
    find(const ProjectSettings& project, const std::filesystem::path& assetsDir, std::string_view nameOrPath);
    static std::variant<SceneSource, SceneError> at(const ProjectSettings& project,
                                                    const std::filesystem::path& assetsDir, int buildIndex);
    /// The file of build-list scene `name`.
    static std::filesystem::path fileOf(const std::filesystem::path& assetsDir, std::string_view name);
};

} // namespace qf
