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
#include <cstring>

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

// Inline: the world calls these for every collider each step.

inline bool FieldWatch::changed() const {
    // Bytes, not values: a float that reads equal but is stored differently (-0 and 0) counts as
    // a change and is then compared in full.
    return *trigger_ != triggerWas || std::memcmp(center_, &centerWas, sizeof centerWas) != 0 ||
           *layer_ != layerWas || shapeChanged();
}

inline bool FieldWatch::shapeChanged() const {
    if (count_ == overflow) return true;
    const std::byte* seen = bytes_.data();
    for (std::uint8_t i = 0; i < count_; ++i) {
        const std::byte* now = at_[i];
        bool differ = false;
        switch (size_[i]) {
        case 4:
            differ = std::memcmp(now, seen, 4) != 0;
            break;
        case 12:
            differ = std::memcmp(now, seen, 12) != 0;
            break;
        default:
            differ = std::memcmp(now, seen, size_[i]) != 0;
        }
        if (differ) return true;
        seen += size_[i];
    }
    return false;
}

} // namespace qf::detail
