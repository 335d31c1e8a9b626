#pragma once
// MeshCollider: a static triangle mesh (floors, ramps, odd walls). The mesh is either given inline
// (`vertices` in the node's local space and `triangles`, three vertex indices each) or built from a
// primitive: a unit cube or a unit plane (1 x 1 in x and z, facing +y) around the node, sized by the
// node's scale. A mesh never moves with a rigid body: below one it stays static and follows its
// node. A mesh that is a trigger notices convex shapes only.
//
// The world reads the mesh when the collider becomes live and again after setMesh, setPrimitive,
// or lists set through the scene fields; it never compares the lists element by element.

#include "platform/core/EnumTraits.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace qf {

enum class MeshPrimitive { None, Cube, Plane };

template <>
struct EnumTraits<MeshPrimitive> {
    static constexpr std::array<EnumEntry<MeshPrimitive>, 3> entries{
        {{"None", MeshPrimitive::None}, {"Cube", MeshPrimitive::Cube}, {"Plane", MeshPrimitive::Plane}}};
};

class MeshCollider : public Collider {
public:
    /// Node-local, metres; used when primitive is None.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    /// Three indices into vertices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    MeshPrimitive primitive() const { return primitive_; }

    static void describe(TypeInfo<MeshCollider>& t);
    ColliderShape shape() const override;
    void validate(std::vector<std::string>& problems) const override;
    /// Lists written through reflection are a new mesh.
    void onFieldsChanged() override { markMeshChanged(); }

    /// A new mesh (and primitive None).
    void setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    void setPrimitive(MeshPrimitive newPrimitive);
    /// Builds the mesh again from the next step.
    void markMeshChanged();

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    MeshPrimitive primitive_ = MeshPrimitive::None;
    std::uint64_t revision_ = 0;
};

} // namespace qf
