#pragma once
// FieldWatch: the bytes of what a collider was built from (its trigger flag, centre, layer and
// shape fields) and where they live, so that the step before each simulation can tell whether
// anything changed with a few compares, without calling into the collider. A difference makes the
// world compare in full (ColliderShape::sameAs), so a watch that sees too much costs time only.
// Included by the physics .cpp files only.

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
    void add(const void* at, std::size_t size);

    struct Range {
        const std::byte* at = nullptr;
        std::uint16_t size = 0;
        std::uint16_t offset = 0; ///< into bytes_
    };
    std::array<Range, 7> ranges_{};
    std::uint8_t count_ = 0;
    bool overflow_ = false; ///< more than fits: always reports a change
    std::array<std::byte, 112> bytes_{};
};

} // namespace qf::detail
