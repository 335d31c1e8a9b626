/*
 * Turns a collider outline and a world scale into a Bullet shape, with the scale baked into the
 * dimensions or vertices. Boxes, spheres and capsules are built directly, while a mesh is
 * validated first and returns either an error or a shape together with the storage it reads from.
 * An empty triangle list gives neither shape nor error.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include "platform/physics/detail/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace qf::detail {

namespace {

/// Bullet misbehaves on shapes of no extent; nothing in a level is thinner than this (metres).
constexpr float minExtent = 1e-4f;

// A mirroring scale is negative, and a box, sphere or capsule looks the same mirrored, so the sign
// is dropped.
float extent(float v) {
    return std::max(std::fabs(v), minExtent);
}

// A capsule stays round, so the larger of the two cross scales sets the radius. Height 2, radius
// 0.5 and scale (1, 3, 2) along y give radius 1 and 6 - 2 = 4 between the centres; a result below
// 0 becomes 0, which leaves a sphere.
std::unique_ptr<btCollisionShape> capsule(const ColliderShape& outline, const glm::vec3& scale) {
    int axis = std::clamp(outline.direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(scale[i]));
    float radius = extent(outline.radius * across);
    // Bullet's height is the distance between the cap centres.
    float between = std::max(std::fabs(outline.height * scale[axis]) - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
    return std::make_unique<btCapsuleShape>(radius, between);
}

BuiltShape mesh(const ColliderShape& outline, const glm::vec3& scale) {
    BuiltShape out;
    if (outline.triangles.empty()) return out; // nothing given yet: no shape, and nothing wrong
    out.error = meshProblem(outline.vertices, outline.triangles);
    if (!out.error.empty()) return out;
    auto storage = std::make_unique<MeshStorage>();
    storage->vertices.reserve(outline.vertices.size() * 3);
    for (const glm::vec3& v : outline.vertices)
        for (int i = 0; i < 3; ++i) storage->vertices.push_back(v[i] * scale[i]);
    storage->indices.assign(outline.triangles.begin(), outline.triangles.end());
    // Bullet keeps these pointers and copies nothing, so both vectors must be full by now and must
    // not be resized afterwards.
    storage->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(storage->indices.size() / 3), storage->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(outline.vertices.size()),
        storage->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(storage->array.get(), true, true);
    out.mesh = std::move(storage);
    return out;
}

} // namespace

BuiltShape buildShape(const ColliderShape& outline, const glm::vec3& scale) {
    switch (outline.kind) {
    case ShapeKind::Box: {
        glm::vec3 half = outline.size * scale * 0.5f;
        BuiltShape out;
        out.shape = std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
        return out;
    }
    case ShapeKind::Sphere: {
        float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        BuiltShape out;
        out.shape = std::make_unique<btSphereShape>(extent(outline.radius * largest));
        return out;
    }
    case ShapeKind::Capsule: {
        BuiltShape out;
        out.shape = capsule(outline, scale);
        return out;
    }
    case ShapeKind::Mesh:
        return mesh(outline, scale);
    }
    return {};
}

} // namespace qf::detail
