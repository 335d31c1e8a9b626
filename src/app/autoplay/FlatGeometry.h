#pragma once
// The bot's measures on the ground plane: a house's floors are flat, so "how far" and "which way"
// are about x and z; height only tells the storeys apart.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qf {

inline glm::vec2 groundOf(const glm::vec3& v) {
    return {v.x, v.z};
}

inline glm::vec3 levelled(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

inline float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(groundOf(a) - groundOf(b));
}

} // namespace qf
