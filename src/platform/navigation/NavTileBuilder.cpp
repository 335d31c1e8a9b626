/*
 * Builds the Detour data for one tile at a time by running Recast's stages in order: solid spans,
 * walkable filtering, regions, contours, polygons and detail heights. Convex colliders are filled
 * as columns and mesh colliders are rasterised, both into the same heightfield, so the later
 * stages treat them alike. Door areas are marked between erosion and partitioning and carried
 * through to polygon areas and flags. Each stage needs the result of the one before, and an empty
 * result stands both for a failed stage and for a tile with nothing to walk on.
 */
#include "platform/navigation/NavTileBuilder.h"

#include "platform/navigation/NavGeometry.h"

#include <glm/vec3.hpp>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qf {

namespace {

// Recast's own build parameters that a level author need not see, in cells or world units as
// Recast takes them; these are the values its authors recommend.
constexpr float maxEdgeLength = 12.0f;         // metres
constexpr float maxSimplificationError = 1.3f; // cells
constexpr int minRegionSize = 8;               // cells across: smaller islands go
constexpr int mergeRegionSize = 20;            // cells across: smaller regions merge
// Detour accepts at most 6 vertices per polygon, so this cannot be raised.
constexpr int vertsPerPoly = 6;
constexpr float detailSampleDistance = 6.0f; // cells
constexpr float detailSampleError = 1.0f;    // cell heights

// Makes Recast's free function part of the deleter's type, so the early returns in build release
// whatever was allocated up to then.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Translates Recast's polygon areas into the game's areas and flags, then packs both meshes into
// one Detour block. It writes through the mesh's arrays although the mesh is const. The block
// comes from Detour's allocator and must be released with dtFree; null means Detour refused the
// input.
unsigned char* toDetour(rcConfig& cfg, const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                        const NavigationSettings& s, int tileX, int tileZ, int& size) {
    for (int i = 0; i < pmesh.npolys; ++i) {
        const bool door = pmesh.areas[i] == NavAreaDoor + 1;
        pmesh.areas[i] = door ? NavAreaDoor : NavAreaGround;
        // A polygon needs at least one flag that the query filter includes, or path searches and
        // the flood in NavReach would skip it.
        pmesh.flags[i] = door ? (NavFlagWalk | NavFlagDoor) : NavFlagWalk;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tileX;
    // Detour calls the second tile axis y, which is z in the world.
    params.tileY = tileZ;
    // These bounds are the tile without its border, since Recast takes the border off when it
    // builds contours.
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    return data;
}

/// A convex collider as columns: one span in each cell it overlaps, from its bottom to its top, and
/// only the top a floor (walkable when it is not too steep).
void fillVolume(rcContext& ctx, const NavSource& source, rcHeightfield& hf, const rcConfig& cfg) {
    // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
    // for about 0.707 or more.
    const float walkableUp = std::cos(cfg.walkableSlopeAngle / 180.0f * RC_PI);
    // The cell range is cut to the heightfield, because a collider may reach far beyond the tile.
    const int x0 = std::max(0, static_cast<int>((source.bounds.min.x - hf.bmin[0]) / hf.cs));
    const int x1 = std::min(hf.width - 1, static_cast<int>((source.bounds.max.x - hf.bmin[0]) / hf.cs));
    const int z0 = std::max(0, static_cast<int>((source.bounds.min.z - hf.bmin[2]) / hf.cs));
    const int z1 = std::min(hf.height - 1, static_cast<int>((source.bounds.max.z - hf.bmin[2]) / hf.cs));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            float bottom = 0.0f, top = 0.0f;
            glm::vec3 up(0.0f);
            const float cx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float cz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            if (!source.solid.column(cx, cz, hf.cs, bottom, top, up)) continue;
            // Rounding down at the bottom and up at the top keeps the whole volume inside the
            // span. With cells 0.25 high, heights 0.3 to 0.6 above the field's base become 1 to 3.
            const float lo = std::floor((bottom - hf.bmin[1]) / hf.ch);
            const float hi = std::ceil((top - hf.bmin[1]) / hf.ch);
            if (hi < 0.0f || lo > static_cast<float>(RC_SPAN_MAX_HEIGHT)) continue;
            const auto smin =
                static_cast<unsigned short>(std::clamp(lo, 0.0f, static_cast<float>(RC_SPAN_MAX_HEIGHT - 1)));
            // A span is at least one cell high: if bottom and top both fall on step 2, it runs
            // from 2 to 3. The limits also keep the values within what a span can store.
            const auto smax = static_cast<unsigned short>(
                std::clamp(hi, static_cast<float>(smin + 1), static_cast<float>(RC_SPAN_MAX_HEIGHT)));
            const unsigned char area = up.y >= walkableUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
            rcAddSpan(&ctx, hf, x, z, smin, smax, area, cfg.walkableClimb);
        }
    }
}

} // namespace

NavTileBuilder::NavTileBuilder(const NavigationSettings& settings, const glm::vec3& origin, float bottom,
                               float top)
    : settings_(settings), origin_(origin), bottom_(bottom), top_(top) {}

float NavTileBuilder::tileWidth() const {
    return static_cast<float>(settings_.tileSize) * settings_.cellSize;
}

// Tiles count from the origin along x and z and share one bottom and top, so height steps line up
// between neighbouring tiles.
NavBounds NavTileBuilder::tileBounds(int tileX, int tileZ) const {
    NavBounds b;
    const float w = tileWidth();
    b.add({origin_.x + tileX * w, bottom_, origin_.z + tileZ * w});
    b.add({origin_.x + (tileX + 1) * w, top_, origin_.z + (tileZ + 1) * w});
    return b;
}

NavTileData NavTileBuilder::build(const NavGeometry& geometry, int tileX, int tileZ) {
    const NavigationSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding goes against the agent: height and radius up, climb down. Height 1.75 and
    // climb 0.5 in steps of 0.2 become 9 and 2; radius 0.35 in cells of 0.15 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = maxSimplificationError;
    // Recast wants an area in cells, so the side is squared: 8 becomes 64.
    cfg.minRegionArea = minRegionSize * minRegionSize;
    cfg.mergeRegionArea = mergeRegionSize * mergeRegionSize;
    cfg.maxVertsPerPoly = vertsPerPoly;
    cfg.tileSize = s.tileSize;
    // The border lets the tile see geometry beyond its edge, so erosion and regions there agree
    // with the neighbour's. It must be at least the agent's radius. A radius of 3 gives a border
    // of 6, and a tile of 64 cells is then built 76 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = detailSampleError * cfg.ch;

    const NavBounds tile = tileBounds(tileX, tileZ);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = tile.min.x - border;
    cfg.bmin[1] = bottom_;
    cfg.bmin[2] = tile.min.z - border;
    cfg.bmax[0] = tile.max.x + border;
    cfg.bmax[1] = top_;
    cfg.bmax[2] = tile.max.z + border;
    // Sources and doors are picked by the bordered extent, since one just outside the tile still
    // shapes its edge.
    NavBounds reach;
    reach.add(glm::vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]));
    reach.add(glm::vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]));

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    bool any = false;
    for (const NavSource& source : geometry.sources()) {
        if (!source.included || !source.bounds.overlapsXZ(reach)) continue;
        any = true;
        if (source.solid.kind != ShapeKind::Mesh) {
            fillVolume(ctx, source, *solid, cfg);
            continue;
        }
        const int vertexCount = static_cast<int>(source.vertices.size() / 3);
        const int triangleCount = static_cast<int>(source.triangles.size() / 3);
        // Starts each triangle as not walkable, because the marking call only sets those that are
        // flat enough. The array is a member reused for each mesh source, so concurrent builds on
        // one builder would overwrite each other's marks.
        areas_.assign(static_cast<std::size_t>(triangleCount), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, source.vertices.data(), vertexCount,
                                source.triangles.data(), triangleCount, areas_.data());
        if (!rcRasterizeTriangles(&ctx, source.vertices.data(), vertexCount, source.triangles.data(),
                                  areas_.data(), triangleCount, *solid, cfg.walkableClimb))
            return {};
    }
    if (!any) return {};
    // This filter makes low obstacles walkable when an agent can step onto them, while the next
    // two take walkable spans away. Run later, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field replaces the spans, so their memory goes before the later stages allocate
    // theirs.
    solid.reset();
    // Takes the agent's radius off around walls and drops, so paths can treat the agent as a
    // point. Doors are marked afterwards, and marking skips spans that are not walkable, so a door
    // area cannot undo the erosion.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    for (const NavDoorArea& door : geometry.doors()) {
        if (!door.bounds.overlapsXZ(reach)) continue;
        // The door's footprint grown by an agent's radius and a cell: the doorway and its approach,
        // wide enough to stay a region of its own through the partitioning.
        const float grow = s.agentRadius + cfg.cs;
        const glm::vec3 lo = door.bounds.min - glm::vec3(grow, 0.0f, grow);
        const glm::vec3 hi = door.bounds.max + glm::vec3(grow, 0.0f, grow);
        // The four corners go round the footprint in order, as Recast expects of a convex outline;
        // the heights are passed separately.
        const float verts[12] = {lo.x, lo.y, lo.z, lo.x, lo.y, hi.z, hi.x, lo.y, hi.z, hi.x, lo.y, lo.z};
        // From a step below the door's foot, so the floor it stands on is inside the area.
        rcMarkConvexPolyArea(&ctx, verts, 4, door.bottom - s.agentClimb, door.top, NavAreaDoor + 1, *chf);
    }
    // Layer partitioning: no distance field (a tenth of the build), and unlike monotone partitioning
    // no long thin polygons.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return {};

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    if (contours->nconts == 0) return {};
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return {};
    if (pmesh->npolys == 0) return {};
    // The detail mesh samples heights from the compact field, which must therefore live until this
    // stage is done.
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    NavTileData out;
    out.data = toDetour(cfg, *pmesh, *dmesh, s, tileX, tileZ, out.size);
    return out;
}

} // namespace qf
