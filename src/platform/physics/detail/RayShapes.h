#pragma once
// Closed-form ray tests against the convex shapes colliders use (box, sphere, capsule), in the
// shape's own space. Bullet's general convex ray cast costs about a microsecond a shape; these
// cost a few dozen nanoseconds. A ray that starts inside a shape does not hit it.

#include <btBulletCollisionCommon.h>

namespace qf::detail {

struct ShapeHit {
    btScalar fraction = 1; ///< along the segment, 0..1
    btVector3 normal;      ///< shape space, unit, on the side the ray came from
};

/// The segment from `from` by `delta` (both in shape space) against `shape`. False when it misses
/// or when the shape is not a box, sphere or capsule (`handled` tells which).
bool rayShape(const btCollisionShape& shape, const btVector3& from, const btVector3& delta, ShapeHit& hit,
              bool& handled);

} // namespace qf::detail
