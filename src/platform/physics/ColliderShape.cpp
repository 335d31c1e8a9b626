/*
 * Checks a mesh's index list against its vertex count and words the first fault found as a
 * message, or returns an empty string when there is none.
 */
#include "platform/physics/ColliderShape.h"

namespace qf {

std::string meshProblem(std::span<const glm::vec3> vertices, std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) return "the triangle list's length is not a multiple of 3";
    // With 4 vertices, indices 0 to 3 pass while 4 or -1 is reported with its position in the
    // list.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        int index = triangles[i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            return "triangle index " + std::to_string(i) + " is " + std::to_string(index) +
                   ", but there are " + std::to_string(vertices.size()) + " vertices";
    }
    return {};
}

} // namespace qf
