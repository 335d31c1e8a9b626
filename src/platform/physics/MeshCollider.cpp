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
const std::array<int, 36> cubeTriangles{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
const std::array<glm::vec3, 4> planeVertices{
    {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}}};
const std::array<int, 6> planeTriangles{0, 1, 2, 0, 2, 3};

} // namespace

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    t.inherit<Collider>();
    t.field("vertices", &MeshCollider::vertices);
    t.field("triangles", &MeshCollider::triangles);
    t.field("primitive", &MeshCollider::primitive);
    t.handler("setPrimitive", &MeshCollider::setPrimitive);
    t.handler("markMeshChanged", &MeshCollider::markMeshChanged);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.meshRevision = revision_;
    switch (primitive) {
    case MeshPrimitive::Cube:
        s.vertices = cubeVertices;
        s.triangles = cubeTriangles;
        break;
    case MeshPrimitive::Plane:
        s.vertices = planeVertices;
        s.triangles = planeTriangles;
        break;
    case MeshPrimitive::None:
        s.vertices = vertices;
        s.triangles = triangles;
        break;
    }
    return s;
}

ShapeFields MeshCollider::shapeFields() const {
    // The lists' own bytes (storage and length): replacing a list shows, editing in place does not.
    return {ShapeField::of(vertices), ShapeField::of(triangles), ShapeField::of(primitive),
            ShapeField::of(revision_)};
}

void MeshCollider::validate(std::vector<std::string>& problems) const {
    if (primitive != MeshPrimitive::None) return;
    if (std::string problem = meshProblem(vertices, triangles); !problem.empty()) problems.push_back(problem);
}

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    primitive = MeshPrimitive::None;
    ++revision_;
}

void MeshCollider::setPrimitive(MeshPrimitive newPrimitive) {
    primitive = newPrimitive;
    ++revision_;
}

} // namespace qf
