/*
 * Owns the GL objects of one mesh from upload to deletion. The constructor records buffers and
 * layout in a vertex array, so draw() only has to bind that one object. Moves hand the GL names
 * over and leave zeros behind, and release() skips zeros, so each object is deleted once. All but
 * the moves' bookkeeping needs the GL context current.
 */
#include "app/desktop/GpuMesh.h"

#include "app/desktop/Gl.h"

#include <utility>
#include <vector>

namespace qf {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<int>(data.indices.size())) {
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 8);
    // normals and uvs are read at every position's index, so they must be at least as long as
    // positions.
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const auto &p = data.positions[i], &n = data.normals[i];
        const auto& uv = data.uvs[i];
        for (float v : {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}) interleaved.push_back(v);
    }
    gl().genVertexArrays(1, &vao_);
    gl().bindVertexArray(vao_);
    gl().genBuffers(1, &vbo_);
    gl().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl().bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                    interleaved.data(), GL_STATIC_DRAW);
    gl().genBuffers(1, &ebo_);
    // The vertex array records this binding, so it must be bound already, as it is here.
    gl().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    gl().bufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                    GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) gl().enableVertexAttribArray(a);
    gl().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl().vertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl().vertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    gl().bindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)), vbo_(std::exchange(other.vbo_, 0)),
      ebo_(std::exchange(other.ebo_, 0)), count_(std::exchange(other.count_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this test, assigning a mesh to itself would delete its own buffers.
    if (this != &other) {
        release();
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ebo_ = std::exchange(other.ebo_, 0);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

void GpuMesh::release() {
    if (ebo_) gl().deleteBuffers(1, &ebo_);
    if (vbo_) gl().deleteBuffers(1, &vbo_);
    if (vao_) gl().deleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ebo_ = 0;
}

void GpuMesh::draw() const {
    draw(0, count_);
}

void GpuMesh::draw(int first, int count) const {
    // A range outside the mesh draws nothing; so does a moved-from mesh, whose count_ is 0.
    if (count <= 0 || first < 0 || first + count > count_) return;
    gl().bindVertexArray(vao_);
    // The offset is in bytes: draw(6, 12) starts at byte 24 and draws 4 triangles.
    gl().drawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
}

} // namespace qf
