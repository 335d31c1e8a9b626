#pragma once
// MeshCollider: a static triangle mesh (floors, ramps, odd walls). The mesh is either given inline
// (`vertices` in the node's local space and `triangles`, three vertex indices each) or built from a
// primitive: a unit cube or a unit plane (1 x 1 in x and z, facing +y) around the node, sized by the
// node's scale. A mesh never moves with a rigid body: below one it stays static and follows its
// node. A mesh that is a trigger notices convex shapes only.
//
// The world reads the mesh when the collider becomes live and again when the lists are replaced
// (setMesh, setPrimitive, or a new list set through the scene fields). It does not compare the
// lists element by element each step: after editing them in place, call markMeshChanged.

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
    std::vector<glm::vec3> vertices; ///< node-local, metres; used when primitive is None
    std::vector<int> triangles;      ///< three indices into vertices per triangle
    MeshPrimitive primitive = MeshPrimitive::None;

    static void describe(TypeInfo<MeshCollider>& t);
    ColliderShape shape() const override;
    ShapeFields shapeFields() const override;
    void validate(std::vector<std::string>& problems) const override;

    void setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    void setPrimitive(MeshPrimitive newPrimitive);
    /// After editing vertices or triangles in place: rebuild from the next step.
    void markMeshChanged() { ++revision_; }

private:
    std::uint64_t revision_ = 0;
};

} // namespace qf
