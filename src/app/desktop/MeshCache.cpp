/*
 * Picks the GPU mesh for a draw item, building it on first request. Primitives and capsules stay
 * for the cache's lifetime, while inline meshes are marked when used and swept by dropUnused().
 * The maps keep their entries in place, so adding one leaves references to others valid.
 */
#include "app/desktop/MeshCache.h"

#include <cmath>

namespace qf {

namespace {
const GpuMesh& made(std::optional<GpuMesh>& slot, MeshData (*build)()) {
    if (!slot) slot.emplace(build());
    return *slot;
}
MeshData unitSphere() {
    return MeshData::sphere();
}
} // namespace

// A Capsule or Mesh item without its renderer falls through to the unit box.
const GpuMesh& MeshCache::meshFor(const SceneDrawItem& item) {
    switch (item.shape) {
    case MeshShape::Sphere:
        return made(sphere_, unitSphere);
    case MeshShape::Plane:
        return made(plane_, MeshData::plane);
    case MeshShape::Capsule:
        if (item.mesh) return capsule(item.mesh->capsuleRadius(), item.mesh->capsuleHeight());
        break;
    case MeshShape::Mesh:
        if (item.mesh) return inlineMesh(*item.mesh);
        break;
    case MeshShape::Box:
        break;
    }
    return made(box_, MeshData::box);
}

const GpuMesh& MeshCache::capsule(float radius, float height) {
    // Radius 0.3 and 0.3004 both give key 300 and share the mesh built first.
    std::pair<int, int> key{static_cast<int>(std::lround(radius * 1000.0f)),
                            static_cast<int>(std::lround(height * 1000.0f))};
    auto it = capsules_.find(key);
    if (it == capsules_.end()) it = capsules_.emplace(key, GpuMesh(MeshData::capsule(radius, height))).first;
    return it->second;
}

const GpuMesh& MeshCache::inlineMesh(const MeshRenderer& renderer) {
    // A new serial creates an entry with no mesh, which fails the test below and gets built.
    Inline& entry = inline_[renderer.handle().serial];
    entry.used = true;
    // Replaced lists (a new scene value, setMesh) or a marked change rebuild it.
    bool same = entry.mesh && entry.revision == renderer.meshRevision() &&
                entry.vertices == renderer.vertices.data() && entry.vertexCount == renderer.vertices.size() &&
                entry.triangles == renderer.triangles.data() &&
                entry.triangleCount == renderer.triangles.size();
    if (!same) {
        // The pointers stored after this are only compared, never followed. An edit in place keeps
        // address and size, so it shows only through the revision.
        entry.mesh.emplace(MeshData::triangles(renderer.vertices, renderer.triangles));
        entry.revision = renderer.meshRevision();
        entry.vertices = renderer.vertices.data();
        entry.vertexCount = renderer.vertices.size();
        entry.triangles = renderer.triangles.data();
        entry.triangleCount = renderer.triangles.size();
    }
    return *entry.mesh;
}

// Sweeps, then clears the marks: an entry survives the next call only if it is asked for in
// between.
void MeshCache::dropUnused() {
    std::erase_if(inline_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [serial, entry] : inline_) entry.used = false;
}

} // namespace qf
