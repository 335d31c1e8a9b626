#pragma once
// FieldWatch: the bytes of what a collider was built from (its trigger flag, centre, layer and
// shape fields) and where they live, so that the step before each simulation can tell whether
// anything changed with a few compares, without calling into the collider. A difference makes the
// world compare in full (ColliderShape::sameAs), so a watch that sees too much costs time only.
// Every collider is looked at each step, so the watches sit in one array and the compares of
// the fields every collider has are of fixed size.
// Included by the physics .cpp files only.

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace qf {
class Collider;
}

namespace qf::detail {

class FieldWatch {
public:
    /// Takes the collider's fields as they are now.
    void watch(const Collider& collider);
    bool changed() const;

private:
    static constexpr std::uint8_t overflow = 0xff; ///< count_ when more than fits: always "changed"

    bool shapeChanged() const;

    // The fields of every collider, and what they were.
    const bool* trigger_ = nullptr;
    const glm::vec3* center_ = nullptr;
    const int* layer_ = nullptr;
    glm::vec3 centerWas{0.0f};
    int layerWas = 0;
    bool triggerWas = false;
    // The shape's fields (ShapeFields), their sizes, and their bytes one after the other.
    std::uint8_t count_ = 0;
    std::array<std::uint8_t, 4> size_{};
    std::array<const std::byte*, 4> at_{};
    std::array<std::byte, 64> bytes_{};
};

} // namespace qf::detail
