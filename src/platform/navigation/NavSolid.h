#pragma once
// NavSolid: a convex collider (box, sphere, capsule) as a volume in world space, which the tile
// builder fills column by column; and NavPose, the world pose a collider's shape is placed with.

#include "platform/physics/ColliderShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qf {

/// A collider's world pose, composed from the local values up its hierarchy.
struct NavPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    friend bool operator==(const NavPose&, const NavPose&) = default;
};

/// A convex collider as a volume, world space. Recast rasterises surfaces, so a closed box would
/// keep a walkable floor inside it wherever it is taller than an agent; and rasterising its faces
/// costs far more than filling its columns.
struct NavSolid {
    ShapeKind kind = ShapeKind::Mesh; ///< Mesh: not a volume (its triangles only)
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< box
    glm::quat inverse{1.0f, 0.0f, 0.0f, 0.0f};  ///< box: world to the box's axes
    glm::vec3 up{0.0f, 1.0f, 0.0f};             ///< box: world up along the box's axes
    glm::vec3 spread{0.0f};     ///< box: how far a cell's square reaches along each axis, per metre of cell
    glm::vec3 half{0.0f};       ///< box: half edge lengths
    glm::vec3 a{0.0f}, b{0.0f}; ///< capsule: the caps' centres (sphere: both the centre)
    float radius = 0.0f;        ///< sphere and capsule

    /// Where the cell `cell` metres across centred on (x, z) meets the volume, as the vertical line
    /// through its centre sees the volume grown to touch every cell it overlaps; false when it
    /// misses. `up` is the surface normal at the top.
    bool column(float x, float z, float cell, float& bottom, float& top, glm::vec3& up) const;
};

/// The volume of a collider's shape (kind Mesh, no volume, for a mesh collider).
NavSolid navSolid(const ColliderShape& shape, const glm::vec3& center, const NavPose& pose);

} // namespace qf
