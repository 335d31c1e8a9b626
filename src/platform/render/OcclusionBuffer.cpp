#include "platform/render/OcclusionBuffer.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {

namespace {

// Before the perspective divide a point lies in front of the near plane when z + w >= 0.
float nearSide(const glm::vec4& p) {
    return p.z + p.w;
}

// The part of a convex polygon in front of the near plane (at most one corner more than it had).
int clipToNear(const glm::vec4* in, int count, glm::vec4* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % count];
        float da = nearSide(a), db = nearSide(b);
        if (da >= 0.0f) out[n++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

// How much nearer than what is stored a point must not be to count as hidden: depths of faces
// that touch (a box on a floor, a wall against a wall) differ by rounding only.
constexpr float sameDepth = 1e-5f;

} // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      nearness_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

void OcclusionBuffer::reset(const glm::mat4& viewProjection, glm::vec3 eye) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    std::fill(nearness_.begin(), nearness_.end(), 0.0f);
}

OcclusionBuffer::Corner OcclusionBuffer::toScreen(const glm::vec4& clip) const {
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width_),
            (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height_), 1.0f / clip.w};
}

template <class Visit>
bool OcclusionBuffer::scan(const Corner* c, int count, Visit visit) const {
    // 1/w is linear across the screen: the plane q = a x + b y + k through the widest triangle
    // fanned out of the first corner.
    float area = 0.0f;
    int best = 1;
    for (int i = 1; i + 1 < count; ++i) {
        float twice = (c[i].x - c[0].x) * (c[i + 1].y - c[0].y) - (c[i + 1].x - c[0].x) * (c[i].y - c[0].y);
        if (std::abs(twice) > std::abs(area)) {
            area = twice;
            best = i;
        }
    }
    if (std::abs(area) < 1e-6f) return false;
    const Corner &p0 = c[0], &p1 = c[best], &p2 = c[best + 1];
    const float a = ((p1.q - p0.q) * (p2.y - p0.y) - (p2.q - p0.q) * (p1.y - p0.y)) / area;
    const float b = ((p2.q - p0.q) * (p1.x - p0.x) - (p1.q - p0.q) * (p2.x - p0.x)) / area;
    const float k = p0.q - a * p0.x - b * p0.y;
    const float turn = area > 0.0f ? 1.0f : -1.0f;

    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    // Pixels whose centre lies inside (the same rule for occluders and items, so a face drawn
    // wholly within another's outline covers no pixel the other leaves).
    const int x0 = std::max(static_cast<int>(std::ceil(minX - 0.5f)), 0);
    const int x1 = std::min(static_cast<int>(std::floor(maxX - 0.5f)), width_ - 1);
    const int y0 = std::max(static_cast<int>(std::ceil(minY - 0.5f)), 0);
    const int y1 = std::min(static_cast<int>(std::floor(maxY - 0.5f)), height_ - 1);
    for (int y = y0; y <= y1; ++y) {
        // Each edge keeps the centres on one side of it: along a row, slope * x + rest >= 0, a
        // bound on x.
        const float cy = static_cast<float>(y) + 0.5f;
        float lo = static_cast<float>(x0) + 0.5f, hi = static_cast<float>(x1) + 0.5f;
        for (int i = 0; i < count && lo <= hi; ++i) {
            const Corner &e0 = c[i], &e1 = c[(i + 1) % count];
            const float slope = -turn * (e1.y - e0.y);
            const float rest = turn * ((e1.x - e0.x) * (cy - e0.y) + (e1.y - e0.y) * e0.x);
            if (slope > 0.0f)
                lo = std::max(lo, -rest / slope);
            else if (slope < 0.0f)
                hi = std::min(hi, -rest / slope);
            else if (rest < 0.0f)
                hi = lo - 1.0f; // along the row, and on the wrong side of it
        }
        if (lo > hi) continue;
        const int from = std::max(static_cast<int>(std::ceil(lo - 0.5f)), x0);
        const int to = std::min(static_cast<int>(std::floor(hi - 0.5f)), x1);
        for (int x = from; x <= to; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            if (visit(static_cast<std::size_t>(y * width_ + x), a * cx + b * cy + k)) return true;
        }
    }
    return false;
}

template <class Visit>
bool OcclusionBuffer::scanFaces(const std::array<glm::vec3, 4>& axes, bool clip, Visit visit) const {
    // axes: the centre, then the three half-edges of a box.
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 along = axes[1 + (axis + 1) % 3] * 2.0f, across = axes[1 + (axis + 2) % 3] * 2.0f;
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 faceCentre = axes[0] + axes[1 + axis] * side;
            glm::vec3 normal = glm::cross(along, across);
            if (glm::dot(normal, faceCentre - axes[0]) < 0.0f) normal = -normal;
            if (glm::dot(normal, eye_ - faceCentre) <= 0.0f) continue; // turned away: behind the rest
            std::array<glm::vec4, 4> face;
            const std::array<glm::vec2, 4> steps{
                {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
            for (int i = 0; i < 4; ++i)
                face[i] =
                    viewProjection_ * glm::vec4(faceCentre + along * steps[i].x + across * steps[i].y, 1.0f);
            std::array<glm::vec4, 5> clipped;
            int count = clip ? clipToNear(face.data(), 4, clipped.data()) : 4;
            if (!clip) std::copy(face.begin(), face.end(), clipped.begin());
            if (count < 3) continue;
            std::array<Corner, 5> corners;
            for (int i = 0; i < count; ++i) corners[i] = toScreen(clipped[i]);
            if (scan(corners.data(), count, visit)) return true;
        }
    }
    return false;
}

void OcclusionBuffer::addBox(const glm::mat4& meshToWorld) {
    const std::array<glm::vec3, 4> axes{glm::vec3(meshToWorld[3]), glm::vec3(meshToWorld[0]) * 0.5f,
                                        glm::vec3(meshToWorld[1]) * 0.5f, glm::vec3(meshToWorld[2]) * 0.5f};
    scanFaces(axes, true, [&](std::size_t at, float q) {
        nearness_[at] = std::max(nearness_[at], q);
        return false;
    });
}

bool OcclusionBuffer::mayBeSeen(glm::vec3 centre, glm::vec3 halfExtent) const {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            centre + halfExtent * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        glm::vec4 p = viewProjection_ * glm::vec4(corner, 1.0f);
        if (nearSide(p) < 0.0f) return true; // reaches past the near plane: right by the eye
        Corner s = toScreen(p);
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        nearest = std::max(nearest, s.q);
    }
    if (glm::all(glm::lessThanEqual(glm::abs(eye_ - centre), halfExtent))) return true;
    bool covered = false;
    auto seen = [&](std::size_t at, float q) {
        covered = true;
        return q >= nearness_[at] * (1.0f - sameDepth);
    };
    const std::array<glm::vec3, 4> axes{centre, glm::vec3(halfExtent.x, 0, 0), glm::vec3(0, halfExtent.y, 0),
                                        glm::vec3(0, 0, halfExtent.z)};
    if (scanFaces(axes, false, seen)) return true;
    if (covered) return false;
    // Smaller than a pixel: the pixels it falls in, at its nearest.
    const int x0 = std::max(static_cast<int>(std::floor(minX)), 0);
    const int x1 = std::min(static_cast<int>(std::floor(maxX)), width_ - 1);
    const int y0 = std::max(static_cast<int>(std::floor(minY)), 0);
    const int y1 = std::min(static_cast<int>(std::floor(maxY)), height_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (nearest >= nearness_[static_cast<std::size_t>(y * width_ + x)] * (1.0f - sameDepth))
                return true;
    return false;
}

bool OcclusionBuffer::faceSeen(const Corner* c, int count) const {
    bool covered = false;
    auto seen = [&](std::size_t at, float q) {
        covered = true;
        return q >= nearness_[at] * (1.0f - sameDepth);
    };
    if (scan(c, count, seen)) return true;
    if (covered) return false;
    // Narrower than a pixel: the pixels its corners fall in, at its nearest.
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i) nearest = std::max(nearest, c[i].q);
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(std::floor(c[i].x)), y = static_cast<int>(std::floor(c[i].y));
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        if (nearest >= nearness_[static_cast<std::size_t>(y * width_ + x)] * (1.0f - sameDepth)) return true;
    }
    return false;
}

std::uint8_t OcclusionBuffer::seenFaces(const glm::mat4& meshToWorld) const {
    const glm::vec3 centre(meshToWorld[3]);
    std::uint8_t faces = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 along(meshToWorld[(axis + 1) % 3]), across(meshToWorld[(axis + 2) % 3]);
        for (int sign = 0; sign < 2; ++sign) {
            const float side = sign == 0 ? 0.5f : -0.5f;
            const glm::vec3 faceCentre = centre + glm::vec3(meshToWorld[axis]) * side;
            glm::vec3 normal = glm::cross(along, across);
            if (glm::dot(normal, faceCentre - centre) < 0.0f) normal = -normal;
            if (glm::dot(normal, eye_ - faceCentre) <= 0.0f) continue;
            const auto bit = static_cast<std::uint8_t>(1u << (axis * 2 + sign));
            std::array<Corner, 4> corners;
            bool atTheEye = false;
            const std::array<glm::vec2, 4> steps{
                {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
            for (int i = 0; i < 4 && !atTheEye; ++i) {
                glm::vec4 p =
                    viewProjection_ * glm::vec4(faceCentre + along * steps[i].x + across * steps[i].y, 1.0f);
                atTheEye = nearSide(p) < 0.0f;
                if (!atTheEye) corners[i] = toScreen(p);
            }
            if (atTheEye || faceSeen(corners.data(), 4)) faces |= bit;
        }
    }
    return faces;
}

} // namespace qf
