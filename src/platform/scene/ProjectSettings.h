#pragma once
// ProjectSettings: what assets/project.json says about the whole game: the app identifier, the
// scenes in build order, the tags a scene may use, the layer names, which layers collide and the
// addresses of the pages the game opens.
//
//   auto read = ProjectSettings::read(assetsDir / "project.json", "assets/project.json");
//   if (auto* settings = std::get_if<ProjectSettings>(&read)) settings->collides(22, 0); // false
//
// The file format is described in docs/scene-format.md.

#include "platform/core/FieldCodec.h"
#include "platform/scene/SceneError.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qf {

struct ProjectSettings {
    static constexpr int layerCount = 32;

    std::string appIdentifier = "com.quietfoot.game";
    /// Scene names in build order; the file of scene NAME is scenes/NAME.json.
    std::vector<std::string> buildScenes;
    std::vector<std::string> tags;
    std::array<std::string, 32> layers{};
    /// Bit j of entry i: layers i and j interact.
    std::array<std::uint32_t, 32> collisionMatrix{};
    /// Page addresses by name (the "links" block): the names below only.
    static constexpr std::string_view linkNames[] = {"store", "developer", "privacyPolicy", "social",
                                                     "socialApp"};
    std::map<std::string, std::string, std::less<>> links;

    ProjectSettings() { collisionMatrix.fill(~0u); }

    static std::variant<ProjectSettings, SceneError> read(const std::filesystem::path& path,
                                                          const std::string& file);
    static std::variant<ProjectSettings, SceneError> fromJson(const Json& json, const std::string& file);

    /// Index in the build list, or -1.
    int buildIndexOf(std::string_view scene) const;
    /// The layer called `name`, or -1.
    int layerNamed(std::string_view name) const;
    /// True when the tag list is empty (nothing to check against) or names `tag`.
    bool knowsTag(std::string_view tag) const;
    bool collides(int layerA, int layerB) const;
};

} // namespace qf
