#pragma once
// MeshCache: the GPU meshes the scene needs, made on first use and kept. The unit primitives are
// shared by every renderer; capsules are kept per shape (to the millimetre) and inline meshes per
// MeshRenderer, rebuilt when the renderer's mesh changes and dropped once it is gone.
//
//   cache.meshFor(item).draw();

#include "app/desktop/GpuMesh.h"
#include "platform/core/Handle.h"
#include "platform/render/SceneDrawList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace qf {

class MeshCache {
public:
    const GpuMesh& meshFor(const SceneDrawItem& item);
    /// Drops the inline meshes of renderers not asked for since the last call.
    void dropUnused();

private:
    struct Inline {
        std::uint64_t revision = 0;
        const void* vertices = nullptr;
        std::size_t vertexCount = 0;
        const void* triangles = nullptr;
        std::size_t triangleCount = 0;
        std::optional<GpuMesh> mesh;
        bool used = true;
    };
    const GpuMesh& inlineMesh(const MeshRenderer& renderer);
    const GpuMesh& capsule(float radius, float height);

    std::optional<GpuMesh> box_, sphere_, plane_;
    std::map<std::pair<int, int>, GpuMesh> capsules_;
    std::map<std::uint64_t, Inline> inline_; ///< by the renderer's handle serial
};

} // namespace qf
