/*
 * Builds a tiled Detour mesh from the collected geometry and answers queries on it. build lays a
 * grid of tiles over the geometry's extent and makes them all; rebuild maps changed boxes to tiles
 * and makes just those again, both through buildTiles. The point, path and ray queries share
 * query_ and filter_, start by finding the polygon nearest the given point, and come back empty or
 * false without a mesh. query_ keeps search state between its steps, so queries on one mesh must
 * not run at the same time. revision_ rises with each clear, build and rebuild that touches tiles.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavTileBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

namespace qf {

namespace {

// Bounds the nodes one search may open. A search that runs out ends with a partial result, which
// findPath turns down.
constexpr int maxQueryNodes = 4096;
// A longer path is cut off before its end polygon, and findPath then reports no path.
constexpr int maxPathPolys = 512;
constexpr int maxCorners = 256;
// Threads that build a whole mesh's tiles (a scene load); a rebuild of a few tiles uses the caller's.
constexpr int maxBuildWorkers = 4;

// Relies on x, y and z lying next to each other, as Detour reads three floats from the pointer.
const float* ptr(const glm::vec3& v) {
    return &v.x;
}

} // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(NavFlagWalk);
}

NavMesh::~NavMesh() {
    clear();
}

void NavMesh::clear() {
    // The query goes first because it points into the mesh. Both calls accept null, so this also
    // cleans up after a build that failed halfway.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    builder_.reset();
    tilesX_ = tilesZ_ = tileCount_ = 0;
    ++revision_;
}

glm::vec3 NavMesh::searchExtents(float reach) const {
    // Reaches further up and down than sideways, so a point at an agent's middle or head still
    // finds the floor. With reach 1 and agentHeight 2 it looks 3 up and down.
    return {reach, reach + settings_.agentHeight, reach};
}

bool NavMesh::build(const NavGeometry& geometry, const NavigationSettings& settings) {
    clear();
    settings_ = settings;
    const NavBounds& extent = geometry.extent();
    if (extent.empty()) return false;
    // Room above the highest floor for the head-room test.
    const float bottom = extent.min.y - 1.0f;
    const float top = extent.max.y + settings.agentHeight + 1.0f;
    builder_ = std::make_unique<NavTileBuilder>(settings, extent.min, bottom, top);
    const float width = builder_->tileWidth();
    // Rounds up so that the last tile covers the remainder: 50 across with tiles 16 wide is 3.125,
    // so 4 tiles. A flat extent still gets one.
    tilesX_ = std::max(1, static_cast<int>(std::ceil((extent.max.x - extent.min.x) / width)));
    tilesZ_ = std::max(1, static_cast<int>(std::ceil((extent.max.z - extent.min.z) / width)));

    // A 32-bit polygon reference holds the tile, the polygon and at least 10 bits of salt.
    const unsigned tiles = std::bit_ceil(static_cast<unsigned>(tilesX_ * tilesZ_));
    // For example, 12 by 10 tiles are 120, rounded up to 128, which takes 7 bits; 22 - 7 leaves 15
    // bits, or 32768 polygons a tile. The cap of 14 keeps at least 8 polygon bits, 256 a tile.
    const int tileBits = std::min(14, std::countr_zero(tiles));
    dtNavMeshParams params{};
    params.orig[0] = extent.min.x;
    params.orig[1] = bottom;
    params.orig[2] = extent.min.z;
    params.tileWidth = width;
    params.tileHeight = width;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_, maxQueryNodes))) {
        clear();
        return false;
    }
    std::vector<int> all(static_cast<std::size_t>(tilesX_ * tilesZ_));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    buildTiles(geometry, all);
    ++revision_;
    // False when no tile got any surface, but the empty mesh is kept, so a later rebuild can still
    // add tiles to it.
    return tileCount_ > 0;
}

void NavMesh::buildTiles(const NavGeometry& geometry, const std::vector<int>& which) {
    // Tiles are independent until they join the mesh: workers make their data from the geometry
    // (read only), each with a builder of its own, and the tiles join in order afterwards, so the
    // mesh is the same however many workers ran.
    const int count = static_cast<int>(which.size());
    // hardware_concurrency may return 0 when it cannot tell; the clamp makes that one worker.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, maxBuildWorkers);
    std::vector<NavTileData> tiles(which.size());
    std::atomic<int> next{0};
    auto work = [&](NavTileBuilder& builder) {
        // The atomic counter hands each index to one worker, and each result has its own slot in
        // `tiles`, so no lock is needed.
        for (int i = next++; i < count; i = next++) {
            const int tile = which[static_cast<std::size_t>(i)];
            // Tiles are numbered row by row, x + z * tilesX_: in a grid 4 wide, tile 6 is x 2, z
            // 1.
            tiles[static_cast<std::size_t>(i)] = builder.build(geometry, tile % tilesX_, tile / tilesX_);
        }
    };
    // Each worker's builder is copied here, before any worker runs: a builder's scratch changes as
    // it builds.
    std::vector<NavTileBuilder> builders(static_cast<std::size_t>(std::max(0, std::min(workers, count) - 1)),
                                         *builder_);
    std::vector<std::thread> threads;
    for (NavTileBuilder& own : builders) threads.emplace_back([&work, &own] { work(own); });
    // The caller works as well, with the mesh's own builder, which is why one copy fewer is made.
    // A single tile starts no thread.
    work(*builder_);
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < which.size(); ++i) {
        // The old tile must go first, since Detour refuses a second one in the same place. It goes
        // even if the new one has no data, so a floor that vanished leaves no mesh behind.
        if (dtTileRef old = mesh_->getTileRefAt(which[i] % tilesX_, which[i] / tilesX_, 0)) {
            mesh_->removeTile(old, nullptr, nullptr);
            --tileCount_;
        }
        addTile(tiles[i]);
    }
}

void NavMesh::addTile(NavTileData& tile) {
    if (!tile.data) return;
    // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added; on failure it is still
    // ours to free.
    if (dtStatusFailed(mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(tile.data);
        return;
    }
    ++tileCount_;
}

int NavMesh::rebuild(const NavGeometry& geometry, std::span<const NavBounds> changed) {
    if (!mesh_ || changed.empty()) return 0;
    // A change reaches the neighbouring tile's border, which holds the agent's radius and a little.
    const float margin = settings_.agentRadius + 3.0f * settings_.cellSize;
    const float width = builder_->tileWidth();
    const float* orig = mesh_->getParams()->orig;
    // Gives the tile index along one axis, held inside the grid. With width 16, origin 0 and 4
    // tiles, 37 falls in tile 2 and -3 is pulled from -1 to 0.
    auto cell = [&](float v, float o, int count) {
        return std::clamp(static_cast<int>(std::floor((v - o) / width)), 0, count - 1);
    };
    rebuilding_.clear();
    for (const NavBounds& b : changed) {
        // Boxes wholly outside the grid are dropped here, because the clamp in `cell` would
        // otherwise assign them to a border tile.
        if (b.max.x + margin < orig[0] || b.max.z + margin < orig[2] ||
            b.min.x - margin > orig[0] + width * tilesX_ || b.min.z - margin > orig[2] + width * tilesZ_)
            continue;
        const int x0 = cell(b.min.x - margin, orig[0], tilesX_),
                  x1 = cell(b.max.x + margin, orig[0], tilesX_);
        const int z0 = cell(b.min.z - margin, orig[2], tilesZ_),
                  z1 = cell(b.max.z + margin, orig[2], tilesZ_);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) rebuilding_.push_back(x + z * tilesX_);
    }
    // The old and new place of a moved collider often share tiles; each tile must be listed once
    // or it would be built twice.
    std::sort(rebuilding_.begin(), rebuilding_.end());
    rebuilding_.erase(std::unique(rebuilding_.begin(), rebuilding_.end()), rebuilding_.end());
    if (rebuilding_.empty()) return 0;
    buildTiles(geometry, rebuilding_);
    ++revision_;
    return static_cast<int>(rebuilding_.size());
}

std::optional<glm::vec3> NavMesh::nearestPoint(const glm::vec3& p, float reach) const {
    if (!query_) return std::nullopt;
    const glm::vec3 extents = searchExtents(reach);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    // The status says success even when nothing lies in reach: the reference tells.
    if (dtStatusFailed(query_->findNearestPoly(ptr(p), ptr(extents), filter_.get(), &ref, &nearest.x)) ||
        !ref)
        return std::nullopt;
    return nearest;
}

bool NavMesh::isOnMesh(const glm::vec3& p, float tolerance) const {
    if (!query_) return false;
    tolerance = std::max(tolerance, 0.0f);
    // The search box is larger than the tolerance because the mesh follows the geometry only to
    // within cells; the stricter test comes after.
    const glm::vec3 extents(tolerance + settings_.cellSize, tolerance + settings_.cellHeight * 2.0f,
                            tolerance + settings_.cellSize);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    bool over = false;
    if (dtStatusFailed(
            query_->findNearestPoly(ptr(p), ptr(extents), filter_.get(), &ref, &nearest.x, &over)) ||
        !ref)
        return false;
    const float across = std::hypot(nearest.x - p.x, nearest.z - p.z);
    // A point straight above or below the polygon passes sideways at once. Height has its own
    // allowance: tolerance 0.1 and cellHeight 0.2 accept up to 0.5.
    return (over || across <= tolerance) &&
           std::abs(nearest.y - p.y) <= tolerance + settings_.cellHeight * 2.0f;
}

std::optional<std::vector<glm::vec3>> NavMesh::findPath(const glm::vec3& from, const glm::vec3& to) const {
    if (!query_) return std::nullopt;
    const glm::vec3 extents = searchExtents(1.0f);
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start(0.0f), end(0.0f);
    // The status is not needed: a reference still 0 afterwards means nothing lay in reach.
    query_->findNearestPoly(ptr(from), ptr(extents), filter_.get(), &startRef, &start.x);
    query_->findNearestPoly(ptr(to), ptr(extents), filter_.get(), &endRef, &end.x);
    if (!startRef || !endRef) return std::nullopt;
    dtPolyRef polys[maxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &polyCount, maxPathPolys);
    // When the end cannot be reached, Detour still succeeds with a path to the nearest polygon it
    // found. Such a path is refused, so a result does lead to `to`'s mesh point.
    if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || polyCount == 0 ||
        polys[polyCount - 1] != endRef)
        return std::nullopt;
    float corners[maxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, maxCorners)))
        return std::nullopt;
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

std::optional<NavRayHit> NavMesh::raycast(const glm::vec3& from, const glm::vec3& to) const {
    if (!query_) return std::nullopt;
    const glm::vec3 extents = searchExtents(1.0f);
    dtPolyRef startRef = 0;
    glm::vec3 start(0.0f);
    query_->findNearestPoly(ptr(from), ptr(extents), filter_.get(), &startRef, &start.x);
    if (!startRef) return std::nullopt;
    float t = 0.0f;
    NavRayHit hit;
    dtPolyRef polys[maxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(query_->raycast(startRef, &start.x, ptr(to), filter_.get(), &t, &hit.normal.x, polys,
                                       &polyCount, maxPathPolys)))
        return std::nullopt;
    // Detour sets t to the largest float when no wall is hit; otherwise it is the fraction of the
    // way walked. From x 0 to x 10, t = 0.3 puts the hit at x 3.
    hit.blocked = t <= 1.0f;
    const glm::vec3 target(to.x, start.y, to.z);
    hit.point = hit.blocked ? start + (target - start) * t : target;
    // The walk is flat in Detour's ray; put the end on the surface it reached.
    if (polyCount > 0) {
        float height = hit.point.y;
        // Uses the last polygon the ray entered; if that has no height at the point, the starting
        // height stays.
        if (dtStatusSucceed(query_->getPolyHeight(polys[polyCount - 1], &hit.point.x, &height)))
            hit.point.y = height;
    }
    return hit;
}

void NavMesh::triangles(std::vector<NavTriangle>& out) const {
    out.clear();
    if (!mesh_) return;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // The mesh has a slot for every possible tile, and unused slots have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links without a surface, so they have no triangles to give.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int i = 0; i < detail.triCount; ++i) {
                // Each detail triangle takes four bytes: three corner indices and one of edge
                // flags.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(i)) * 4];
                NavTriangle out3;
                out3.door = poly.getArea() == NavAreaDoor;
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount are the polygon's own corners; higher ones go on
                    // into the tile's detail vertices. With 5 corners, index 7 is detail vertex
                    // vertBase + 2.
                    const float* v =
                        tri[k] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[k]] * 3]
                            : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    out3.corners[static_cast<std::size_t>(k)] = {v[0], v[1], v[2]};
                }
                out.push_back(out3);
            }
        }
    }
}

} // namespace qf
