/*
 * Supplies the triangle data for a mesh collider, either from the component's own lists or from a
 * built-in cube or plane. shape() hands the chosen data out as spans, and validate() checks the
 * lists when they are the source. Changes go through markMeshChanged, which bumps the revision so
 * that the shape compares as different.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeInfo.h"

#include <array>

namespace qf {

namespace {

// A unit cube and a unit plane (facing +y) around the origin.
const std::array<glm::vec3, 8> cubeVertices{{{-0.5f, -0.5f, -0.5f},
                                             {0.5f, -0.5f, -0.5f},
                                             {0.5f, 0.5f, -0.5f},
                                             {-0.5f, 0.5f, -0.5f},
                                             {-0.5f, -0.5f, 0.5f},
                                             {0.5f, -0.5f, 0.5f},
                                             {0.5f, 0.5f, 0.5f},
                                             {-0.5f, 0.5f, 0.5f}}};
// Two triangles per face, wound so that the normals point outward: 0, 2, 1 gives -z for the face
// at z = -0.5.
const std::array<int, 36> cubeTriangles{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
const std::array<glm::vec3, 4> planeVertices{
    {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}}};
// For 0, 1, 2 the edges (0, 0, 1) and (1, 0, 1) have the cross product (0, 1, 0), hence facing +y.
const std::array<int, 6> planeTriangles{0, 1, 2, 0, 2, 3};

} // namespace

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    t.inherit<Collider>();
    t.field("vertices", &MeshCollider::vertices_);
    t.field("triangles", &MeshCollider::triangles_);
    t.field("primitive", &MeshCollider::primitive_);
    t.handler("setPrimitive", &MeshCollider::setPrimitive);
    t.handler("markMeshChanged", &MeshCollider::markMeshChanged);
}

// The spans point into this component's vectors or the constants above and copy nothing, so they
// hold only while those vectors keep their storage.
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.meshRevision = revision_;
    switch (primitive_) {
    case MeshPrimitive::Cube:
        s.vertices = cubeVertices;
        s.triangles = cubeTriangles;
        break;
    case MeshPrimitive::Plane:
        s.vertices = planeVertices;
        s.triangles = planeTriangles;
        break;
    case MeshPrimitive::None:
        s.vertices = vertices_;
        s.triangles = triangles_;
        break;
    }
    return s;
}

void MeshCollider::validate(std::vector<std::string>& problems) const {
    // A primitive does not read the lists, so faults in them do not matter.
    if (primitive_ != MeshPrimitive::None) return;
    if (std::string problem = meshProblem(vertices_, triangles_); !problem.empty())
        problems.push_back(problem);
}

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices_ = std::move(newVertices);
    triangles_ = std::move(newTriangles);
    primitive_ = MeshPrimitive::None;
    markMeshChanged();
}

void MeshCollider::setPrimitive(MeshPrimitive newPrimitive) {
    primitive_ = newPrimitive;
    markMeshChanged();
}

void MeshCollider::markMeshChanged() {
    // Lists edited in place keep their address and length, so the revision is what tells the old
    // data from the new.
    ++revision_;
    noteChanged();
}

} // namespace qf
