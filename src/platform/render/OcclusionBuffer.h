#pragma once
// OcclusionBuffer: a coarse depth picture of the big solid boxes in view (walls, floors, slabs),
// drawn on the CPU, against which a renderer tests each item's world box before drawing it. A
// software rasteriser pays for every pixel of every hidden surface it depth-tests; skipping the
// rooms behind the front wall, or the garden behind a room's walls, is where its time goes.
//
// Occluders and items are drawn by the same rule: a face fills the coarse pixels whose centre it
// covers, at its depth there (kept as 1/w, which runs linearly across the screen). An item is
// dropped only when none of its box's faces turned to the eye comes at any of its pixels as near
// as what is stored there, so a box that only touches a floor or a wall (the basement under the
// lawn, a side wall behind the front one) goes when it is hidden, while one that shows anywhere
// stays. The error is below a coarse pixel: a sliver narrower than half of one at an occluder's
// edge may not be drawn. Boxes smaller than a pixel are tested at their nearest over the pixels
// they fall in; boxes reaching behind the near plane or around the eye are always drawn.
//
//   OcclusionBuffer buffer(160, 90);
//   buffer.reset(viewProjection, eye);
//   for (box : occluders) buffer.addBox(box.meshToWorld);
//   if (buffer.mayBeSeen(centre, halfExtent)) draw(item);

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace qf {

class OcclusionBuffer {
public:
    OcclusionBuffer(int width, int height);

    /// Empties the picture for a new view.
    void reset(const glm::mat4& viewProjection, glm::vec3 eye);
    /// Draws the faces turned to the eye of the unit cube placed by `meshToWorld`.
    void addBox(const glm::mat4& meshToWorld);
    /// False only when the world box (centre, half its size) lies wholly behind occluders.
    bool mayBeSeen(glm::vec3 centre, glm::vec3 halfExtent) const;
    /// Of the unit cube placed by `meshToWorld`, the faces that may be seen, a bit each in
    /// MeshData::box's order (+x, -x, +y, -y, +z, -z: bit 0 is +x); faces turned away are 0.
    std::uint8_t seenFaces(const glm::mat4& meshToWorld) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// 1 / (view depth) of the nearest occluder at a coarse pixel (from the bottom-left); 0: none.
    float nearnessAt(int x, int y) const { return nearness_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    struct Corner {
        float x, y, q; ///< coarse pixels, and 1 / (view depth)
    };
    Corner toScreen(const glm::vec4& clip) const;
    /// Whether a face (its corners on screen) comes at any pixel as near as what is stored.
    bool faceSeen(const Corner* corners, int count) const;
    /// Calls visit(pixel, q) for each pixel centre inside a convex polygon until it returns true.
    template <class Visit>
    bool scan(const Corner* corners, int count, Visit visit) const;
    /// The same over the faces turned to the eye of a box (its centre and three half-edges),
    /// cut at the near plane when `clip`.
    template <class Visit>
    bool scanFaces(const std::array<glm::vec3, 4>& axes, bool clip, Visit visit) const;

    int width_;
    int height_;
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f};
    std::vector<float> nearness_;
};

} // namespace qf
