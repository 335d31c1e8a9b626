/*
 * Intersects a segment with a box, sphere or capsule in the shape's own frame, centred on the
 * origin. The segment runs from a start point along a delta, so a hit's fraction lies between 0
 * and 1. rayShape picks the routine by Bullet shape type, and the capsule reuses the sphere test
 * for its ends. A segment that starts inside a shape reports no hit.
 */
#include "platform/physics/detail/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qf::detail {

namespace {

bool rayBox(const btVector3& half, const btVector3& p, const btVector3& d, ShapeHit& hit) {
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the start must already lie
        // between them.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        btScalar near = (-half[i] - p[i]) / d[i];
        btScalar far = (half[i] - p[i]) / d[i];
        btScalar faceSide = -1;
        // Travelling toward negative, the segment meets the positive face first. With half 1,
        // start 3 and delta -4, the fractions 1 and 0.5 swap, and the normal points to +1.
        if (near > far) {
            std::swap(near, far);
            faceSide = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = faceSide;
        }
        if (far < leave) leave = far;
        if (enter > leave) return false;
    }
    // The axis stays -1 when the delta is zero on all three axes.
    if (axis < 0 || enter < 0 || enter > 1) return false; // inside, behind or beyond
    hit.fraction = enter;
    hit.normal.setZero();
    hit.normal[axis] = side;
    return true;
}

/// The first entry of the segment into a sphere at `centre`; false from inside.
bool raySphere(const btVector3& centre, btScalar radius, const btVector3& p, const btVector3& d,
               ShapeHit& hit) {
    btVector3 m = p - centre;
    btScalar c = m.dot(m) - radius * radius;
    if (c <= 0) return false;
    btScalar a = d.dot(d);
    btScalar b = m.dot(d);
    btScalar disc = b * b - a * c;
    // A zero delta gives b = 0 and leaves here, before the division by a.
    if (b >= 0 || disc < 0) return false; // moving away, or passing by
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    hit.fraction = t;
    hit.normal = (m + d * t).normalized();
    return true;
}

bool rayCapsule(int axis, btScalar halfHeight, btScalar radius, const btVector3& p, const btVector3& d,
                ShapeHit& hit) {
    // The closest point on the capsule's core segment decides whether the start is inside.
    btScalar along = std::clamp(p[axis], -halfHeight, halfHeight);
    btVector3 nearest(0, 0, 0);
    nearest[axis] = along;
    if ((p - nearest).length2() <= radius * radius) return false; // starts inside
    bool found = false;
    ShapeHit piece;
    // The side: the infinite cylinder, between the caps.
    btVector3 pSide = p;
    btVector3 dSide = d;
    pSide[axis] = 0;
    dSide[axis] = 0;
    btScalar a = dSide.dot(dSide);
    // Along the axis there is no side to enter, and a would be a near-zero divisor; the end
    // spheres cover that case.
    if (a > btScalar(1e-12)) {
        btScalar b = pSide.dot(dSide);
        btScalar c = pSide.dot(pSide) - radius * radius;
        btScalar disc = b * b - a * c;
        if (c > 0 && b < 0 && disc >= 0) {
            btScalar t = (-b - std::sqrt(disc)) / a;
            btScalar at = p[axis] + d[axis] * t;
            if (t >= 0 && t <= 1 && at >= -halfHeight && at <= halfHeight) {
                hit.fraction = t;
                hit.normal = (pSide + dSide * t).normalized();
                found = true;
            }
        }
    }
    // Whole spheres are tested, though their inner halves lie within the capsule; keeping the
    // smallest fraction leaves the outer surface as the hit.
    for (btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        if (raySphere(centre, radius, p, d, piece) && (!found || piece.fraction < hit.fraction)) {
            hit = piece;
            found = true;
        }
    }
    return found;
}

} // namespace

bool rayShape(const btCollisionShape& shape, const btVector3& from, const btVector3& delta, ShapeHit& hit,
              bool& handled) {
    handled = true;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return rayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, delta, hit);
    case SPHERE_SHAPE_PROXYTYPE:
        return raySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), from,
                         delta, hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return rayCapsule(capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), from, delta,
                          hit);
    }
    default:
        // Tells the caller that false means an unsupported shape here, not a miss.
        handled = false;
        return false;
    }
}

} // namespace qf::detail
