#pragma once
// NavTileBuilder: makes the Detour data of one tile of the navigation mesh with Recast, from the
// navigation geometry that overlaps the tile (and a border around it, so neighbouring tiles meet
// edge to edge). Used by NavMesh only.

#include "platform/navigation/NavBounds.h"
#include "platform/navigation/NavigationSettings.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class NavGeometry;

/// Area ids and polygon flags of the mesh's polygons.
enum NavPolyArea : unsigned char { NavAreaGround = 0, NavAreaDoor = 1 };
enum NavPolyFlags : unsigned short { NavFlagWalk = 1, NavFlagDoor = 2 };

struct NavTileData {
    unsigned char* data = nullptr; ///< allocated with dtAlloc; the mesh frees it
    int size = 0;
};

class NavTileBuilder {
public:
    NavTileBuilder(const NavigationSettings& settings, const glm::vec3& origin, float bottom, float top);

    /// The tile's data, or none (no walkable surface there, or Recast failed).
    NavTileData build(const NavGeometry& geometry, int tileX, int tileZ);

    float tileWidth() const;
    NavBounds tileBounds(int tileX, int tileZ) const;

private:
    NavigationSettings settings_;
    glm::vec3 origin_;
    float bottom_;
    float top_;
    std::vector<unsigned char> areas_; ///< per triangle, reused
};

} // namespace qf
