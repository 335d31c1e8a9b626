// The closed-form ray tests of boxes, spheres and capsules, checked against the shapes' exact
// geometry: the first point of each segment inside the shape, found by sampling a signed distance.
#include "platform/physics/detail/RayShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace qf::detail {
namespace {

using Distance = std::function<btScalar(const btVector3&)>;

// Signed distance to a capsule: clamp the point onto the core segment along `axis`, then subtract
// the radius. With halfHeight 0.8 and radius 0.4 on y, the point (0, 1.5, 0) has its nearest core
// point at y = 0.8, so the result is 0.7 - 0.4 = 0.3, outside.
Distance capsuleDistance(int axis, btScalar halfHeight, btScalar radius) {
    return [=](const btVector3& q) {
        btVector3 nearest(0, 0, 0);
        nearest[axis] = std::clamp(q[axis], -halfHeight, halfHeight);
        return (q - nearest).length() - radius;
    };
}

/// The first fraction of the segment inside the shape, or -1; also the closest the segment comes.
btScalar firstInside(const Distance& distance, const btVector3& from, const btVector3& delta,
                     btScalar& closest) {
    const int samples = 4000; // 2 mm apart: the chords checked are longer (see the grazing limit)
    closest = BT_LARGE_FLOAT;
    btScalar found = -1;
    for (int k = 0; k <= samples; ++k) {
        btScalar t = btScalar(k) / samples;
        btScalar d = distance(from + delta * t);
        // Sampling goes on after the first entry is found, so `closest` covers the whole segment
        // and tells a grazing ray from a deep one.
        closest = std::min(closest, d);
        // The surface lies between the previous sample and this one. Bisection narrows that gap,
        // and `inside` is replaced only by fractions whose point is inside, so the result never
        // falls short of the shape. A segment that starts inside has no earlier sample to bracket
        // with; the caller skips those.
        if (d <= 0 && found < 0) {
            btScalar outside = btScalar(k - 1) / samples;
            btScalar inside = t;
            for (int i = 0; i < 40; ++i) {
                btScalar mid = (outside + inside) / 2;
                (distance(from + delta * mid) <= 0 ? inside : outside) = mid;
            }
            found = inside;
        }
    }
    return found;
}

TEST(RaycastShapesTest, FirstEntryMatchesExactGeometry) {
    const btVector3 half(1.0f, 2.0f, 0.5f);
    struct Case {
        const char* name;
        std::unique_ptr<btCollisionShape> shape;
        Distance distance;
    };
    // Bullet's capsules take the radius and the full distance between the cap centres, so a height
    // of 1.6 pairs with a half height of 0.8 in the distance function.
    Case cases[] = {
        {"box", std::make_unique<btBoxShape>(half),
         [&](const btVector3& q) {
             // Not the true distance beyond an edge, but its sign and its zero are exact, which is
             // what the search needs. The point (2, 3, 0) gives max(1, 1, -0.5) = 1, where the
             // straight distance to the edge is about 1.41.
             return std::max(
                 {std::fabs(q.x()) - half.x(), std::fabs(q.y()) - half.y(), std::fabs(q.z()) - half.z()});
         }},
        {"sphere", std::make_unique<btSphereShape>(0.7f),
         [](const btVector3& q) { return q.length() - 0.7f; }},
        {"capsule x", std::make_unique<btCapsuleShapeX>(0.4f, 1.6f), capsuleDistance(0, 0.8f, 0.4f)},
        {"capsule y", std::make_unique<btCapsuleShape>(0.4f, 1.6f), capsuleDistance(1, 0.8f, 0.4f)},
        {"capsule z", std::make_unique<btCapsuleShapeZ>(0.4f, 1.6f), capsuleDistance(2, 0.8f, 0.4f)},
    };
    // A fixed seed gives the same rays on each run, so the ray index in a failure message can be
    // found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto point = [&](float reach) { return btVector3(unit(random), unit(random), unit(random)) * reach; };
    for (Case& c : cases) {
        int hits = 0;
        for (int i = 0; i < 200; ++i) {
            btVector3 from = point(5.0f);
            // The aim point lies at fraction 1/1.5, about 0.67, of the segment. Aim points reach
            // 1.2 on each axis, past parts of every shape, so both hits and misses occur.
            btVector3 delta = (point(1.2f) - from) * 1.5f; // toward the shape, on past it
            btScalar closest = 0;
            btScalar expected = firstInside(c.distance, from, delta, closest);
            // Near tangency, rounding alone can decide between hit and miss, so the two methods
            // may rightly disagree there.
            if (std::fabs(closest) < 2e-3f || c.distance(from) <= 0) continue; // grazing, or from inside
            ShapeHit hit;
            bool handled = false;
            bool found = rayShape(*c.shape, from, delta, hit, handled);
            ASSERT_TRUE(handled) << c.name;
            ASSERT_EQ(found, expected >= 0) << c.name << " ray " << i;
            if (!found) continue;
            ++hits;
            EXPECT_NEAR(hit.fraction, expected, 1e-4f) << c.name << " ray " << i;
            EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-4f);
            EXPECT_LT(hit.normal.dot(delta), 0.0f) << c.name << " ray " << i << ": the normal faces the ray";
            // One millimetre along the normal from the hit point must be outside; this catches a
            // normal that faces the ray yet belongs to the wrong side of the shape.
            btVector3 at = from + delta * hit.fraction;
            EXPECT_GT(c.distance(at + hit.normal * 1e-3f), 0.0f)
                << c.name << " ray " << i << ": it points out";
        }
        EXPECT_GT(hits, 50) << c.name << ": enough rays hit to tell";
    }
}

// The start (0, 0.5, 0) is inside all three shapes and the first ray leaves through the far side,
// which must not count as a hit. The second ray passes through that same point from outside,
// showing that the shape is otherwise hit along this line.
TEST(RaycastShapesTest, RaysFromInsideMiss) {
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(1);
    btCapsuleShape capsule(0.5f, 2.0f);
    const btCollisionShape* shapes[] = {&box, &sphere, &capsule};
    for (const btCollisionShape* shape : shapes) {
        ShapeHit hit;
        bool handled = false;
        EXPECT_FALSE(rayShape(*shape, btVector3(0, 0.5f, 0), btVector3(0, 0, 5), hit, handled));
        EXPECT_TRUE(rayShape(*shape, btVector3(0, 0.5f, -5), btVector3(0, 0, 10), hit, handled));
    }
}

} // namespace
} // namespace qf::detail
