#pragma once
// NavGeometry: the navigation geometry of a scene, read from its colliders. A collider counts as an
// obstacle or a floor when it is solid (not a trigger), static (no enabled Rigidbody on its object
// or above it, when the mesh is built) and not below a NavArea; it is in the mesh while it is
// enabled and its object is active (by the objects' own flags, so a scene that is built but not
// running reads the same). Each such collider is tracked, active or not, so that switching it on
// or off or moving it later changes only the tiles it touches. A NavArea of kind Door adds a door
// area over its colliders' bounds.
//
// Triangles are in world space: boxes and meshes exactly, spheres and capsules as coarse
// polyhedra (the mesh keeps an agent's radius away from them anyway).

#include "platform/core/Ref.h"
#include "platform/navigation/NavBounds.h"
#include "platform/navigation/NavSolid.h"
#include "platform/physics/ColliderShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qf {

class Collider;
class SceneObject;

struct NavSource {
    Ref<Collider> collider;
    bool included = false; ///< its triangles are in the mesh now
    NavPose pose;          ///< what the triangles were made from
    ColliderShape shape;
    glm::vec3 center{0.0f};
    std::vector<float> vertices; ///< x, y, z per vertex, world space
    std::vector<int> triangles;
    NavSolid solid;
    NavBounds bounds;
};

/// The world bounds of a door's colliders; the mesh marks them, grown by an agent's radius.
struct NavDoorArea {
    float bottom = 0.0f;
    float top = 0.0f;
    NavBounds bounds;
};

class NavGeometry {
public:
    /// Reads every collider and NavArea below `root`, active or not.
    void collect(const SceneObject& root);

    /// Looks at the tracked colliders again: whether each is in the mesh, for all of them, and
    /// whether it moved or was reshaped, for the next `posesToCompare` of them in turn. Returns the
    /// places that changed (the old and the new place of each such collider), empty when nothing
    /// did; the list is kept until the next call.
    const std::vector<NavBounds>& refresh(std::size_t posesToCompare = SIZE_MAX);

    /// Takes the colliders below `switchedOn` as though it were active (a level that switches it on
    /// as it starts), for building a scene that is not run the way its first frame will see it.
    void includeAsActive(const SceneObject& switchedOn);
    const std::vector<NavSource>& sources() const { return sources_; }
    const std::vector<NavDoorArea>& doors() const { return doors_; }
    /// Everything the mesh could ever cover: every tracked collider, included or not, and the doors.
    const NavBounds& extent() const { return extent_; }

private:
    std::vector<NavSource> sources_;
    std::vector<NavDoorArea> doors_;
    NavBounds extent_;
    std::size_t nextPose_ = 0; ///< the first source whose pose the next refresh compares
    std::vector<NavBounds> changed_;
};

/// Whether the collider is in the mesh now: enabled, and its object and every ancestor active by
/// their own flags.
bool navIncludes(const Collider& collider);
NavPose navPoseOf(const SceneObject& object);
/// The collider's triangles in world space; false when it has no shape (an empty or broken mesh).
bool navTriangles(const ColliderShape& shape, const glm::vec3& center, const NavPose& pose,
                  std::vector<float>& vertices, std::vector<int>& triangles);

} // namespace qf
