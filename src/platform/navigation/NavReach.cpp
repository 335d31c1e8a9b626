/*
 * Floods Detour's polygon graph once, at construction, and answers later queries from the set of
 * polygon references it gathered. A link is dropped when its edge crosses a barred box or its
 * target fails the mesh's filter. The set is not updated afterwards, so a change to the mesh or to
 * the barred boxes needs a new object.
 */
#include "platform/navigation/NavReach.h"

#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <vector>

namespace qf {

namespace {

constexpr int maxPolysNear = 256;

// Whether the segment a-b crosses the box across (x and z), with its height within the box's
// span. Slab clipping of the segment against the box's two horizontal ranges.
bool crosses(const float* a, const float* b, const NavBounds& box) {
    if (std::max(a[1], b[1]) < box.min.y || std::min(a[1], b[1]) > box.max.y) return false;
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis : {0, 2}) {
        const float start = a[axis], delta = b[axis] - a[axis];
        const float lo = axis == 0 ? box.min.x : box.min.z;
        const float hi = axis == 0 ? box.max.x : box.max.z;
        // A segment with no extent on this axis is inside the range for its whole length or not at
        // all, so its start decides; this also keeps a zero out of the division.
        if (delta == 0.0f) {
            if (start < lo || start > hi) return false;
            continue;
        }
        // Shares of the segment at which it meets the two limits. From x = 4 to 0 against 1..2
        // they come out as 0.75 and 0.5, swapped because the segment runs backwards.
        float enter = (lo - start) / delta, leave = (hi - start) / delta;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

// Edge n joins vertex n to n + 1, and the remainder closes the last edge back to vertex 0.
bool barredEdge(const dtMeshTile& tile, const dtPoly& poly, int edge, std::span<const NavBounds> barred) {
    const float* a = &tile.verts[poly.verts[edge] * 3];
    const float* b = &tile.verts[poly.verts[(edge + 1) % poly.vertCount] * 3];
    return std::any_of(barred.begin(), barred.end(),
                       [&](const NavBounds& box) { return crosses(a, b, box); });
}

// The query filter's own test, by its flags (the library's filter may be built without it).
bool passes(const dtQueryFilter& filter, const dtPoly& poly) {
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

} // namespace

NavReach::NavReach(const NavMesh& mesh, std::span<const glm::vec3> from, std::span<const NavBounds> barred,
                   float startReach)
    : mesh_(mesh) {
    const dtNavMesh* detour = mesh.detourMesh();
    const dtNavMeshQuery* query = mesh.detourQuery();
    if (!detour || !query) return;
    std::vector<dtPolyRef> open;
    const glm::vec3 extents = mesh.searchExtents(startReach);
    for (const glm::vec3& p : from) {
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&p.x, &extents.x, &mesh.detourFilter(), &ref, nearest);
        // A reference of 0 means no polygon was near enough; the insert drops starts that share a
        // polygon.
        if (ref && reached_.insert(ref).second) open.push_back(ref);
    }
    while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        detour->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            const dtLink& link = tile->links[i];
            if (!link.ref || reached_.count(link.ref)) continue;
            // The neighbour stays unmarked here, so the flood can still enter it over another
            // edge.
            if (barredEdge(*tile, *poly, link.edge, barred)) continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* next = nullptr;
            detour->getTileAndPolyByRefUnsafe(link.ref, &nextTile, &next);
            if (!passes(mesh.detourFilter(), *next)) continue;
            reached_.insert(link.ref);
            open.push_back(link.ref);
        }
    }
}

bool NavReach::reaches(const glm::vec3& p, float reach) const {
    const dtNavMeshQuery* query = mesh_.detourQuery();
    if (!query || reached_.empty()) return false;
    const glm::vec3 extents = mesh_.searchExtents(reach);
    dtPolyRef near[maxPolysNear];
    int count = 0;
    query->queryPolygons(&p.x, &extents.x, &mesh_.detourFilter(), near, &count, maxPolysNear);
    for (int i = 0; i < count; ++i) {
        if (!reached_.count(near[i])) continue;
        glm::vec3 closest(0.0f);
        if (dtStatusFailed(query->closestPointOnPoly(near[i], &p.x, &closest.x, nullptr))) continue;
        // The query picks polygons by box, and with a reach of 1.5 a box corner lies about 2.12
        // away. Measuring to the polygon's closest point cuts the box down to a circle.
        const glm::vec2 across(closest.x - p.x, closest.z - p.z);
        if (glm::length(across) <= reach) return true;
    }
    return false;
}

} // namespace qf
