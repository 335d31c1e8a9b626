#pragma once
// CanvasRect: an axis-aligned rectangle in canvas reference pixels. Canvas space has its origin at
// the bottom-left corner of the canvas, x to the right and y up.

#include <glm/vec2.hpp>

namespace qf {

struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Edges count as inside, so adjoining rects share their border.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

} // namespace qf
