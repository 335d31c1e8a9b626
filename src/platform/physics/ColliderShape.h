#pragma once
// ColliderShape: what a collider asks the physics world to build, in the collider's own units
// (before its node's scale). Each collider type fills one from its fields; when a setter says they
// changed, the world compares it with what it built, so a changed field takes effect from the next
// step.

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qf {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};                ///< box: full edge lengths, metres
    float radius = 0.5f;                 ///< sphere and capsule, metres
    float height = 2.0f;                 ///< capsule: end to end, caps included, metres
    int direction = 1;                   ///< capsule axis: 0 x, 1 y, 2 z
    std::span<const glm::vec3> vertices; ///< mesh only
    std::span<const int> triangles;      ///< mesh only: three vertex indices per triangle
    std::uint64_t meshRevision = 0;      ///< mesh only: bumped when the mesh data is replaced

    /// Same shape, as far as the world can tell cheaply: a mesh by revision and by which lists it
    /// reads (their storage and length), never element by element.
    bool sameAs(const ColliderShape& other) const {
        return kind == other.kind && size == other.size && radius == other.radius && height == other.height &&
               direction == other.direction && meshRevision == other.meshRevision &&
               vertices.data() == other.vertices.data() && vertices.size() == other.vertices.size() &&
               triangles.data() == other.triangles.data() && triangles.size() == other.triangles.size();
    }
};

/// What is wrong with a triangle mesh (an index out of range, a list not of whole triangles), or
/// nothing. An empty mesh is not wrong: it has no shape yet.
std::string meshProblem(std::span<const glm::vec3> vertices, std::span<const int> triangles);

} // namespace qf
