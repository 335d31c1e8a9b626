#pragma once
// OcclusionBuffer: a coarse depth picture of the big solid boxes in view (walls, floors, slabs),
// drawn on the CPU, against which a renderer tests each item's world box before drawing it. A
// software rasteriser pays for every pixel of every hidden surface it depth-tests; skipping the
// rooms behind the front wall, or the garden behind a room's walls, is where its time goes.
//
// It errs toward drawing: an occluder fills only the coarse pixels whose centre it covers, at the
// farthest depth it reaches inside them, and an item is tested over its screen rectangle grown by
// one coarse pixel, so it is dropped only when every one of those pixels holds something nearer
// than its nearest corner. A gap narrower than a coarse pixel between two occluders may hide
// what little shows through it.
//
//   OcclusionBuffer buffer(160, 90);
//   buffer.reset(viewProjection, eye);
//   for (box : occluders) buffer.addBox(box.meshToWorld);
//   if (buffer.mayBeSeen(centre, halfExtent)) draw(item);

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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

    int width() const { return width_; }
    int height() const { return height_; }
    /// Depth (0 near, 1 far or empty) of a coarse pixel, from the bottom-left.
    float depthAt(int x, int y) const { return depth_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    struct Corner {
        float x, y, z; ///< coarse pixels, and depth 0..1
    };
    void fillPolygon(const Corner* corners, int count);

    int width_;
    int height_;
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f};
    std::vector<float> depth_;
};

} // namespace qf
