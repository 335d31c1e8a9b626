#pragma once
// NavMesh: a tiled navigation mesh over a NavGeometry, and the queries on it. Detour's types stay
// in the .cpp files of this folder; callers see points and paths only.
//
//   NavMesh mesh;
//   mesh.build(geometry, settings);
//   if (auto path = mesh.findPath(a, b)) ...   // corners from a to b; none when b is unreachable

#include "platform/navigation/NavBounds.h"
#include "platform/navigation/NavigationSettings.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace qf {

class NavGeometry;
class NavTileBuilder;
struct NavTileData;

/// One triangle of the mesh's surface, for drawing; `door` when it lies in a door area.
struct NavTriangle {
    std::array<glm::vec3, 3> corners;
    bool door = false;
};

/// Where a straight walk along the mesh surface stops.
struct NavRayHit {
    bool blocked = false;   ///< an edge of the mesh lies between the two points
    glm::vec3 point{0.0f};  ///< where the walk ends (the far point when not blocked)
    glm::vec3 normal{0.0f}; ///< of the edge it met
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds every tile over the geometry's extent, on up to four threads; false when there is
    /// nothing walkable.
    bool build(const NavGeometry& geometry, const NavigationSettings& settings);
    /// Builds again the tiles whose area (with its border) overlaps any of `changed`; returns how
    /// many.
    int rebuild(const NavGeometry& geometry, std::span<const NavBounds> changed);
    void clear();

    bool empty() const { return tileCount_ == 0; }
    int tileCount() const { return tileCount_; }
    /// Bumped by every build and rebuild.
    std::uint64_t revision() const { return revision_; }
    const NavigationSettings& settings() const { return settings_; }

    /// The nearest point on the mesh within `reach` metres across and `reach` plus the agent's height up
    /// and down, or none.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p, float reach = 2.0f) const;
    /// On the surface: over a polygon and within `tolerance` metres of it in height and across.
    bool isOnMesh(const glm::vec3& p, float tolerance = 0.1f) const;
    /// The corners of the shortest path from the mesh point nearest `from` to the one nearest `to`,
    /// both ends included; none when either is off the mesh or `to` cannot be reached (a partial
    /// path is no path).
    std::optional<std::vector<glm::vec3>> findPath(const glm::vec3& from, const glm::vec3& to) const;
    /// A straight walk along the surface from the mesh point nearest `from` toward `to`; none when
    /// `from` is off the mesh.
    std::optional<NavRayHit> raycast(const glm::vec3& from, const glm::vec3& to) const;
    /// Every triangle of the surface (the detail mesh), in world space.
    void triangles(std::vector<NavTriangle>& out) const;

    /// For the crowd (this folder only).
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    const dtQueryFilter& detourFilter() const { return *filter_; }
    /// Half extents of a nearest-polygon search `reach` metres across.
    glm::vec3 searchExtents(float reach) const;

private:
    /// Builds the listed tiles (indices x + z * tilesX), replacing what stood there.
    void buildTiles(const NavGeometry& geometry, const std::vector<int>& which);
    void addTile(NavTileData& tile);

    NavigationSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<NavTileBuilder> builder_;
    std::vector<int> rebuilding_; ///< tiles a rebuild builds, kept to spare allocations
    int tilesX_ = 0;
    int tilesZ_ = 0;
    int tileCount_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace qf
