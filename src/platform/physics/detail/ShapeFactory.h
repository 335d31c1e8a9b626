#pragma once
// Builds the Bullet shape of a collider from its ColliderShape and its node's world scale. Mesh
// shapes keep their triangle data in a MeshStorage that must outlive the shape.

#include "platform/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace qf::detail {

struct MeshStorage {
    std::vector<btScalar> vertices; ///< x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct BuiltShape {
    std::unique_ptr<MeshStorage> mesh; ///< declared first: destroyed after the shape
    std::unique_ptr<btCollisionShape> shape;
    std::string error; ///< why there is no shape (a broken mesh); empty for a mesh with no triangles
};

BuiltShape buildShape(const ColliderShape& outline, const glm::vec3& scale);

} // namespace qf::detail
