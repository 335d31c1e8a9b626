#pragma once
// NavBounds: an axis-aligned box in world space, for finding which tiles a piece of geometry
// touches.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace qf {

struct NavBounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const NavBounds& other) {
        if (other.empty()) return;
        add(other.min);
        add(other.max);
    }
    bool overlapsXZ(const NavBounds& other) const {
        return !empty() && !other.empty() && min.x <= other.max.x && max.x >= other.min.x &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

} // namespace qf
