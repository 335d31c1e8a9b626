/*
 * Turns a collider's shape and pose into a world-space volume, then answers where a vertical line
 * through a cell enters and leaves it. The sizes, axes and cap centres are worked out once, so
 * that the column test, which runs per cell, has little left to do. A mesh shape yields no volume
 * and its column test reports a miss.
 */
#include "platform/navigation/NavGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qf {

namespace {

bool sphereColumn(const glm::vec3& c, float r, float x, float z, float& bottom, float& top, glm::vec3& up) {
    const float dx = x - c.x, dz = z - c.z;
    const float across = dx * dx + dz * dz;
    if (across > r * r) return false;
    const float h = std::sqrt(r * r - across);
    bottom = c.y - h;
    top = c.y + h;
    // The offset from the centre to the top point, divided by the radius, is already a unit
    // normal; a zero radius falls back to straight up.
    up = r > 0.0f ? glm::vec3(dx, h, dz) / r : glm::vec3(0.0f, 1.0f, 0.0f);
    return true;
}

bool boxColumn(const NavSolid& s, float x, float z, float cell, float& bottom, float& top, glm::vec3& up) {
    const glm::vec3 half = s.half + s.spread * cell;
    // The line starts at world height 0 and runs along world up, seen in the box's axes, so
    // distances along it are world heights. An upright box centred at y = 2 with half height 1
    // gives 1 and 3.
    const glm::vec3 origin = s.inverse * (glm::vec3(x, 0.0f, z) - s.center);
    const glm::vec3& dir = s.up;
    float t0 = std::numeric_limits<float>::lowest(), t1 = std::numeric_limits<float>::max();
    int exitAxis = 1;
    float exitSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the line is between them for its whole length or misses
        // the box.
        if (std::abs(dir[i]) < 1e-6f) {
            if (std::abs(origin[i]) > half[i]) return false;
            continue;
        }
        float near = (-half[i] - origin[i]) / dir[i];
        float far = (half[i] - origin[i]) / dir[i];
        float sign = 1.0f;
        if (near > far) {
            std::swap(near, far);
            sign = -1.0f;
        }
        t0 = std::max(t0, near);
        // The nearest exit is the face on top, so its axis and side give the normal. The sign is
        // negative when up points toward the box's negative side on that axis.
        if (far < t1) {
            t1 = far;
            exitAxis = i;
            exitSign = sign;
        }
        if (t0 > t1) return false;
    }
    bottom = t0;
    top = t1;
    glm::vec3 normal(0.0f);
    normal[exitAxis] = exitSign;
    up = s.rotation * normal;
    return true;
}

} // namespace

bool NavSolid::column(float x, float z, float cell, float& bottom, float& top, glm::vec3& up) const {
    // Half a cell's diagonal: every cell a round shape overlaps.
    const float grow = cell * 0.7072f;
    switch (kind) {
    case ShapeKind::Box:
        return boxColumn(*this, x, z, cell, bottom, top, up);
    case ShapeKind::Sphere:
        return sphereColumn(center, radius + grow, x, z, bottom, top, up);
    case ShapeKind::Capsule: {
        // The union of spheres along the axis, close enough that the gaps stay below a cell.
        const float length = glm::distance(a, b);
        // Spheres sit at most a quarter radius apart until the cap of 64 steps: length 1 and
        // radius 0.3 give 14 steps. The minimum of 1 keeps the division below valid when both ends
        // coincide.
        const int count =
            std::clamp(static_cast<int>(std::ceil(length / std::max(radius * 0.25f, 0.01f))), 1, 64);
        bool hit = false;
        for (int i = 0; i <= count; ++i) {
            float lo = 0.0f, hi = 0.0f;
            glm::vec3 n(0.0f);
            if (!sphereColumn(glm::mix(a, b, static_cast<float>(i) / count), radius, x, z, lo, hi, n))
                continue;
            // The normal must come from the sphere that supplies the highest top, so it is taken
            // before `top` is updated.
            if (!hit || hi > top) up = n;
            bottom = hit ? std::min(bottom, lo) : lo;
            top = hit ? std::max(top, hi) : hi;
            hit = true;
        }
        return hit;
    }
    case ShapeKind::Mesh:
        return false;
    }
    return false;
}

NavSolid navSolid(const ColliderShape& shape, const glm::vec3& center, const NavPose& pose) {
    NavSolid s;
    const glm::vec3 scale = glm::abs(pose.scale);
    s.kind = shape.kind;
    // The offset keeps the sign of the scale, so a mirrored collider moves to the other side,
    // while sizes use absolute values.
    s.center = pose.position + pose.rotation * (center * pose.scale);
    s.rotation = pose.rotation;
    switch (shape.kind) {
    case ShapeKind::Box:
        s.half = 0.5f * shape.size * scale;
        s.inverse = glm::inverse(s.rotation);
        s.up = s.inverse * glm::vec3(0.0f, 1.0f, 0.0f);
        for (int i = 0; i < 3; ++i) {
            glm::vec3 axis(0.0f);
            axis[i] = 1.0f;
            // For an upright box turned 45 degrees, x and z each get about 0.707 and y gets 0, so
            // growing it by a cell does not raise its top.
            const glm::vec3 world = s.rotation * axis;
            // A square cell's half width along this axis, as a share of the cell's width.
            s.spread[i] = 0.5f * (std::abs(world.x) + std::abs(world.z));
        }
        break;
    case ShapeKind::Sphere:
        s.radius = shape.radius * std::max({scale.x, scale.y, scale.z});
        s.a = s.b = s.center;
        break;
    case ShapeKind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        s.radius = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        glm::vec3 along(0.0f);
        // The height includes both caps: height 2 with radius 0.5 puts the cap centres 0.5 either
        // side of the middle. A capsule too short for its radius becomes a sphere.
        along[axis] = std::max(0.0f, 0.5f * shape.height * scale[axis] - s.radius);
        s.a = s.center + pose.rotation * along;
        s.b = s.center - pose.rotation * along;
        break;
    }
    case ShapeKind::Mesh:
        break;
    }
    return s;
}

} // namespace qf
