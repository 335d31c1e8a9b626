/*
 * Answers ray, sphere sweep and line queries against Bullet's world and turns the Bullet objects
 * it meets back into collider records. Ray queries share one path: makeRay validates the input,
 * RayWalker tests the broad phase's candidates, and a RayVisitor decides what to keep and how far
 * to go on. Distances on that path are fractions of the ray and become metres at the end. The
 * sphere cast uses Bullet's own contact and sweep tests through two callbacks instead. Filtering
 * happens twice, coarsely on the broad-phase proxy and then exactly on the collider record.
 */
#include "platform/physics/detail/SceneQueries.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/RayShapes.h"

#include <algorithm>
#include <cmath>

namespace qf::detail {

namespace {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f}; ///< unit
    float length = 0.0f;       ///< metres
    bool valid = false;

    btVector3 from() const { return toBt(origin); }
    btVector3 to() const { return toBt(origin + direction * length); }
};

// The length stays in metres whatever the size of `direction`: (0, 0, 4) with a maximum of 10
// gives direction (0, 0, 1) and, below the cap, length 10. An infinite distance passes the test
// and is cut to maxQueryDistance.
Ray makeRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    Ray ray;
    float norm = glm::length(direction);
    // Written so that NaN distances and directions fail too.
    if (!(norm > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(norm)) return ray;
    ray.origin = origin;
    ray.direction = direction / norm;
    ray.length = std::min(maxDistance, PhysicsWorld::maxQueryDistance);
    ray.valid = true;
    return ray;
}

// The exact filter for one collider. A record that is no longer alive fails whatever its layer.
bool mayHit(const ColliderRecord& record, const QueryFilter& filter) {
    return record.alive && (record.bit & filter.layerMask) &&
           !(record.trigger && filter.triggers == QueryTriggers::Ignore);
}

/// A coarse test on the broad phase's entry (a body by the union of its parts' layers).
bool proxyMayHit(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == TagCollider)
        return mayHit(*static_cast<const ColliderRecord*>(object->getUserPointer()), filter);
    // Triggers are not judged here, because that flag belongs to the single part; callers run
    // mayHit on the part itself.
    if (object->getUserIndex() == TagBody)
        return (static_cast<const BodyRecord*>(object->getUserPointer())->bit & filter.layerMask) != 0;
    return false;
}

/// For a hit on a body, the index of the compound part it struck.
int partOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

glm::vec3 worldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    btVector3 n = inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
    return glm::normalize(toGlm(n));
}

// The record must have passed mayHit, since its collider is dereferenced here. A body no longer
// alive is reported as null.
RaycastHit hitOn(const ColliderRecord& record, glm::vec3 point, glm::vec3 normal, float distance) {
    RaycastHit hit;
    hit.collider = record.collider;
    hit.object = &record.collider->object();
    hit.node = &hit.object->node();
    hit.body = record.body && record.body->alive ? record.body->rigidbody : nullptr;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

/// Receives a ray's hits; returns how far (fraction of the ray) the walk still cares about.
class RayVisitor {
public:
    virtual ~RayVisitor() = default;
    // The returned fraction becomes the walk's new limit: 1 keeps the whole ray, 0.4 drops hits
    // beyond 40% of it, and 0 ends the search.
    virtual btScalar hit(const ColliderRecord& record, btScalar fraction, const glm::vec3& normal) = 0;
};

/// Walks the broad phase along a ray and tests each collider it may hit: boxes, spheres and
/// capsules in closed form (RayShapes), meshes by Bullet's triangle ray test.
class RayWalker final : public btBroadphaseRayCallback {
public:
    RayWalker(const BulletScene& scene, const Ray& ray, QueryFilter filter, RayVisitor& visitor)
        : scene_(scene), filter_(filter), visitor_(visitor), from_(ray.from()), to_(ray.to()) {
        // Bullet's box test uses the reciprocal of the direction and picks the near corner by its
        // sign. An axis the ray does not move along gets a huge positive number in place of a
        // division by zero; direction (0, -1, 0) gives signs 0, 1, 0.
        btVector3 direction = toBt(ray.direction);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // With a unit direction the box test's parameter is in metres, so its upper bound is the
        // length and not 1.
        m_lambda_max = ray.length;
    }

    void run() { scene_.queryWorld().getBroadphase()->rayTest(from_, to_, *this); }

    bool process(const btBroadphaseProxy* proxy) override {
        // Once the limit reaches 0, the remaining proxies are turned away here; the return value
        // is true on every path and does not signal a stop.
        if (limit_ <= 0 || !proxyMayHit(proxy, filter_)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == TagCollider) {
            const auto& record = *static_cast<const ColliderRecord*>(object->getUserPointer());
            test(record, *object, *object->getCollisionShape(), object->getWorldTransform());
            return true;
        }
        const auto& body = *static_cast<const BodyRecord*>(object->getUserPointer());
        for (const ColliderRecord* part : body.parts) {
            if (limit_ <= 0) break;
            // The proxy passed on the union of layers, so a single part may still be on a filtered
            // layer or be an ignored trigger.
            if (!mayHit(*part, filter_)) continue;
            // A part is placed relative to its body: a body at (10, 0, 0) with a part at (0, 2, 0)
            // and no rotation is tested at (10, 2, 0). childIndex must match the part's current
            // slot in the compound.
            btTransform transform =
                object->getWorldTransform() * body.compound->getChildTransform(part->childIndex);
            test(*part, *object, *part->shape, transform);
        }
        return true;
    }

private:
    /// Hands a mesh's triangle hits from Bullet's ray test to the visitor.
    struct MeshHits final : btCollisionWorld::RayResultCallback {
        MeshHits(RayWalker& walker, const ColliderRecord& record) : walker_(walker), record_(record) {
            m_closestHitFraction = walker.limit_;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            glm::vec3 normal =
                worldNormal(*result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
            walker_.report(record_, result.m_hitFraction, normal);
            // report may have lowered the limit. Bullet takes the returned value as the bound for
            // the next triangles, so both must follow it.
            m_closestHitFraction = walker_.limit_;
            return m_closestHitFraction;
        }
        RayWalker& walker_;
        const ColliderRecord& record_;
    };

    // The ray is moved into shape space. Rigid transforms keep lengths, so the fraction is the
    // same in both spaces: for a ray from (0, 0, 0) to (10, 0, 0), a unit sphere at (5, 0, 0) sees
    // a start of (-5, 0, 0) and is hit at 0.4 either way.
    void test(const ColliderRecord& record, btCollisionObject& object, const btCollisionShape& shape,
              const btTransform& transform) {
        btTransform inverse = transform.inverse();
        btVector3 localFrom = inverse * from_;
        btVector3 localDelta = inverse.getBasis() * (to_ - from_);
        ShapeHit hit;
        bool handled = false;
        if (rayShape(shape, localFrom, localDelta, hit, handled)) {
            report(record, hit.fraction, glm::normalize(toGlm(transform.getBasis() * hit.normal)));
        } else if (!handled) {
            // Reached by shapes without a closed form; a miss on a handled shape needs no second
            // test.
            MeshHits hits(*this, record);
            btTransform rayFrom(btQuaternion::getIdentity(), from_);
            btTransform rayTo(btQuaternion::getIdentity(), to_);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, &shape, transform, hits);
        }
    }

    void report(const ColliderRecord& record, btScalar fraction, const glm::vec3& normal) {
        // A hit exactly at the limit still goes to the visitor, which settles ties.
        if (fraction > limit_) return;
        limit_ = visitor_.hit(record, fraction, normal);
    }

    const BulletScene& scene_;
    QueryFilter filter_;
    RayVisitor& visitor_;
    btVector3 from_;
    btVector3 to_;
    btScalar limit_ = 1;
};

/// Every collider the ray crosses, one hit each (a mesh reports every triangle it crosses; the
/// nearest is kept). Fractions are kept in `distance` until the ray is done.
class AllHits final : public RayVisitor {
public:
    explicit AllHits(std::vector<RaycastHit>& out) : out_(out) {}

    btScalar hit(const ColliderRecord& record, btScalar fraction, const glm::vec3& normal) override {
        for (RaycastHit& hit : out_) {
            // A mesh crossed at 0.7 and then at 0.3 keeps one entry, with 0.3 and that triangle's
            // normal.
            if (hit.collider != record.collider) continue;
            if (fraction < hit.distance) {
                hit.distance = fraction;
                hit.normal = normal;
            }
            return 1;
        }
        // The point stays zero for now, because a nearer hit may still replace the fraction;
        // raycastAll computes it afterwards.
        out_.push_back(hitOn(record, {}, normal, fraction));
        return 1; // on to the end of the ray
    }

private:
    std::vector<RaycastHit>& out_;
};

/// The nearest collider on the ray; with `stopAtAny`, the first one found.
class FirstHit final : public RayVisitor {
public:
    explicit FirstHit(bool stopAtAny) : stopAtAny_(stopAtAny) {}

    btScalar hit(const ColliderRecord& record, btScalar at, const glm::vec3& hitNormal) override {
        // Without the check on `best`, a hit at the very end of the ray would be lost, since
        // `fraction` starts at 1. On a tie the first one found stays.
        if (best && at >= fraction) return fraction;
        best = &record;
        fraction = at;
        normal = hitNormal;
        return stopAtAny_ ? 0 : at;
    }

    const ColliderRecord* best = nullptr;
    btScalar fraction = 1;
    glm::vec3 normal{0.0f};

private:
    bool stopAtAny_;
};

class SweepHit final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHit(const BulletScene& scene, QueryFilter filter) : scene_(scene), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyMayHit(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderRecord* record =
            scene_.recordOf(result.m_hitCollisionObject, partOf(result.m_localShapeInfo));
        // Returning the unchanged bound lets the sweep go on past a filtered part at full length.
        if (!record || !mayHit(*record, filter_)) return m_closestHitFraction;
        if (result.m_hitFraction >= m_closestHitFraction && best) return m_closestHitFraction;
        best = record;
        m_closestHitFraction = result.m_hitFraction;
        point = toGlm(result.m_hitPointLocal); // a sweep's hit point is in world space
        normal = worldNormal(*result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    const ColliderRecord* best = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};

private:
    const BulletScene& scene_;
    QueryFilter filter_;
};

/// The collider a probe shape reaches deepest into, for sweeps that start inside something.
class OverlapProbe final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapProbe(const BulletScene& scene, QueryFilter filter, const btCollisionObject& probe)
        : scene_(scene), filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyMayHit(proxy, filter_); }

    // Bullet may put the probe on either side of the pair, so `probeFirst` picks the other object,
    // its part index, its contact point and the sign of the normal.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Negative distance is penetration, so deeper means smaller: after -0.2, a contact at -0.5
        // takes over and one at -0.1 is dropped. Mere touching, at 0, is left to the sweep.
        if (point.getDistance() >= 0 || (best && point.getDistance() >= depth)) return 0;
        bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObject* other = (probeFirst ? second : first)->getCollisionObject();
        ColliderRecord* record = scene_.recordOf(other, probeFirst ? secondIndex : firstIndex);
        if (!record || !mayHit(*record, filter_)) return 0;
        // Set after the filter, so a collider that is filtered out cannot hide a shallower one
        // that counts.
        best = record;
        depth = point.getDistance();
        hitPoint = toGlm(probeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        // Bullet's normal points from the second object toward the first; ours faces the probe.
        normal = glm::normalize(toGlm(probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB));
        return 0;
    }

    const ColliderRecord* best = nullptr;
    btScalar depth = 0;
    glm::vec3 hitPoint{0.0f};
    glm::vec3 normal{0.0f};

private:
    const BulletScene& scene_;
    QueryFilter filter_;
    const btCollisionObject& probe_;
};

} // namespace

std::size_t raycastAll(const BulletScene& scene, std::vector<RaycastHit>& out, glm::vec3 origin,
                       glm::vec3 direction, float maxDistance, QueryFilter filter) {
    out.clear();
    Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return 0;
    AllHits hits(out);
    RayWalker(scene, ray, filter, hits).run();
    for (RaycastHit& hit : out) {
        // The fraction becomes metres first, as the point depends on it: 0.25 of a 20 m ray is 5
        // m.
        hit.distance *= ray.length;
        hit.point = ray.origin + ray.direction * hit.distance;
    }
    // The serial makes the order of equal distances independent of the broad-phase walk.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->handle().serial < y.collider->handle().serial;
    });
    return out.size();
}

std::optional<RaycastHit> raycastFirst(const BulletScene& scene, glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance, QueryFilter filter) {
    Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return std::nullopt;
    FirstHit first(false);
    RayWalker(scene, ray, filter, first).run();
    if (!first.best) return std::nullopt;
    float distance = first.fraction * ray.length;
    return hitOn(*first.best, ray.origin + ray.direction * distance, first.normal, distance);
}

// The distance is how far the centre travels, not how far away the contact is: a sphere of radius
// 0.5 cast straight at a wall 3 m ahead reports 2.5, with the point on the wall at 3.
std::optional<RaycastHit> sphereCast(const BulletScene& scene, glm::vec3 origin, float radius,
                                     glm::vec3 direction, float maxDistance, QueryFilter filter) {
    Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid || !(radius > 0.0f)) return std::nullopt;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ray.from());
    btTransform to(btQuaternion::getIdentity(), ray.to());
    // Bullet's sweep misses what the sphere starts inside of; that is a hit at distance 0.
    btCollisionObject probe;
    // The probe keeps a pointer to `sphere`, so the shape must live through the contact test.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    OverlapProbe overlap(scene, filter, probe);
    scene.queryWorld().contactTest(&probe, overlap);
    if (overlap.best) return hitOn(*overlap.best, overlap.hitPoint, overlap.normal, 0.0f);
    SweepHit sweep(scene, filter);
    scene.world().convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.best) return std::nullopt;
    return hitOn(*sweep.best, sweep.point, sweep.normal, sweep.m_closestHitFraction * ray.length);
}

// Stops at the first hit found, which need not be the nearest. Points that coincide make no valid
// ray and give false.
bool lineTest(const BulletScene& scene, glm::vec3 from, glm::vec3 to, QueryFilter filter) {
    glm::vec3 along = to - from;
    Ray ray = makeRay(from, along, glm::length(along));
    if (!ray.valid) return false;
    FirstHit any(true);
    RayWalker(scene, ray, filter, any).run();
    return any.best != nullptr;
}

} // namespace qf::detail
