#pragma once
// ScenePose: a node's pose composed from local values the way Node does it (a parent's position,
// rotation and accumulated scale applied to the child's local values), but in one pass up the
// hierarchy. The physics world compares these with what it last built, so they must be cheap.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qf {
class Node;
}

namespace qf::detail {

struct ScenePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f}; ///< accumulated (lossy) scale

    friend bool operator==(const ScenePose&, const ScenePose&) = default;

    /// The pose of `child` when this is the pose of its parent.
    ScenePose then(const Node& child) const;
    /// The world point of `local` (in this pose's scaled space).
    glm::vec3 apply(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

} // namespace qf::detail
