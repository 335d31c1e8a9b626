#pragma once
// GpuMesh: one MeshData uploaded to the GPU (a vertex array with interleaved position, normal and
// texture coordinate at attribute locations 0, 1 and 2, and an index buffer). Move-only; frees
// its buffers when it goes.
//
//   GpuMesh box(MeshData::box());
//   box.draw();

#include "platform/render/MeshData.h"

namespace qf {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    /// `count` indices from the `first`: a part of the mesh (some faces of a box).
    void draw(int first, int count) const;

private:
    void release();

    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int count_ = 0;
};

} // namespace qf
