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

} // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      depth_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 1.0f) {}

void OcclusionBuffer::reset(const glm::mat4& viewProjection, glm::vec3 eye) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void OcclusionBuffer::addBox(const glm::mat4& meshToWorld) {
    const glm::vec3 centre(meshToWorld[3]);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 along(meshToWorld[(axis + 1) % 3]), across(meshToWorld[(axis + 2) % 3]);
        for (float side : {-0.5f, 0.5f}) {
            const glm::vec3 faceCentre = centre + glm::vec3(meshToWorld[axis]) * side;
            glm::vec3 normal = glm::cross(along, across);
            if (glm::dot(normal, faceCentre - centre) < 0.0f) normal = -normal;
            if (glm::dot(normal, eye_ - faceCentre) <= 0.0f) continue; // turned away: hidden by the rest
            std::array<glm::vec4, 4> face;
            const std::array<glm::vec2, 4> steps{
                {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
            for (int i = 0; i < 4; ++i)
                face[i] =
                    viewProjection_ * glm::vec4(faceCentre + along * steps[i].x + across * steps[i].y, 1.0f);
            std::array<glm::vec4, 5> clipped;
            int count = clipToNear(face.data(), 4, clipped.data());
            if (count < 3) continue;
            std::array<Corner, 5> corners;
            for (int i = 0; i < count; ++i) {
                const glm::vec4& p = clipped[i];
                corners[i] = {(p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width_),
                              (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height_),
                              std::max(p.z / p.w * 0.5f + 0.5f, 0.0f)};
            }
            fillPolygon(corners.data(), count);
        }
    }
}

void OcclusionBuffer::fillPolygon(const Corner* c, int count) {
    // The depth plane z = a x + b y + k, from the widest triangle fanned out of the first corner.
    float area = 0.0f;
    int best = 1;
    for (int i = 1; i + 1 < count; ++i) {
        float twice = (c[i].x - c[0].x) * (c[i + 1].y - c[0].y) - (c[i + 1].x - c[0].x) * (c[i].y - c[0].y);
        if (std::abs(twice) > std::abs(area)) {
            area = twice;
            best = i;
        }
    }
    if (std::abs(area) < 1e-6f) return;
    const Corner &p0 = c[0], &p1 = c[best], &p2 = c[best + 1];
    const float a = ((p1.z - p0.z) * (p2.y - p0.y) - (p2.z - p0.z) * (p1.y - p0.y)) / area;
    const float b = ((p2.z - p0.z) * (p1.x - p0.x) - (p1.z - p0.z) * (p2.x - p0.x)) / area;
    const float k = p0.z - a * p0.x - b * p0.y;
    // The farthest the face gets within a pixel, half a pixel either way from its centre.
    const float spread = 0.5f * (std::abs(a) + std::abs(b));
    const float turn = area > 0.0f ? 1.0f : -1.0f;

    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    const int x0 = std::max(static_cast<int>(std::floor(minX)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(maxX)), width_);
    const int y0 = std::max(static_cast<int>(std::floor(minY)), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(maxY)), height_);
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            bool inside = true;
            for (int i = 0; i < count && inside; ++i) {
                const Corner &e0 = c[i], &e1 = c[(i + 1) % count];
                inside = turn * ((e1.x - e0.x) * (cy - e0.y) - (e1.y - e0.y) * (cx - e0.x)) >= 0.0f;
            }
            if (!inside) continue;
            float& stored = depth_[static_cast<std::size_t>(y * width_ + x)];
            stored = std::min(stored, std::min(a * cx + b * cy + k + spread, 1.0f));
        }
    }
}

bool OcclusionBuffer::mayBeSeen(glm::vec3 centre, glm::vec3 halfExtent) const {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearest = 1.0f;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            centre + halfExtent * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        glm::vec4 p = viewProjection_ * glm::vec4(corner, 1.0f);
        if (nearSide(p) < 0.0f) return true; // reaches past the near plane: right by the eye
        float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width_);
        float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height_);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        nearest = std::min(nearest, p.z / p.w * 0.5f + 0.5f);
    }
    // One pixel more on every side, for occluder edges that cover a pixel's centre only.
    const int x0 = std::max(static_cast<int>(std::floor(minX)) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::floor(maxX)) + 1, width_ - 1);
    const int y0 = std::max(static_cast<int>(std::floor(minY)) - 1, 0);
    const int y1 = std::min(static_cast<int>(std::floor(maxY)) + 1, height_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (nearest <= depth_[static_cast<std::size_t>(y * width_ + x)] + 1e-6f) return true;
    return false;
}

} // namespace qf
