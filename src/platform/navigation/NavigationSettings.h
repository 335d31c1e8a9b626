#pragma once
// NavigationSettings: how the navigation mesh is built, from the "navigation" block of
// assets/project.json (docs/navigation.md). The agent sizes shape what counts as walkable: the mesh
// keeps `agentRadius` away from walls, needs `agentHeight` of head room, steps up `agentClimb` and
// walks slopes up to `agentMaxSlope` degrees. The cell sizes trade build time against detail.
//
//   "navigation": {"agentRadius": 0.3, "agentHeight": 1.8, "agentClimb": 0.35, "agentMaxSlope": 45}

#include "platform/scene/SceneError.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace qf {

struct NavigationSettings {
    float agentRadius = 0.3f;    ///< metres kept clear of walls
    float agentHeight = 1.8f;    ///< metres of head room
    float agentClimb = 0.35f;    ///< highest step, metres
    float agentMaxSlope = 45.0f; ///< steepest walkable slope, degrees
    float cellSize = 0.15f;      ///< metres, across
    float cellHeight = 0.05f;    ///< metres, up
    int tileSize = 64;           ///< cells along a tile's side

    bool operator==(const NavigationSettings&) const = default;
};

/// Reads the "navigation" block into `out` (keys not given keep their defaults). An unknown key, a
/// value of the wrong kind or out of range is an error naming `file` and the pointer below
/// "/navigation".
std::optional<SceneError> readNavigationSettings(const nlohmann::json& block, const std::string& file,
                                                 NavigationSettings& out);

} // namespace qf
