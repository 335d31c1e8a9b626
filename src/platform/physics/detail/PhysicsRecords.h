#pragma once
// What the physics world keeps per collider and per rigid body: the Bullet objects, and the values
// they were built from, so that each step only rebuilds what changed. Included by the physics .cpp
// files only.

#include "platform/physics/ColliderShape.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ScenePose.h"
#include "platform/physics/detail/ShapeFactory.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qf {
class Collider;
class Rigidbody;
class SceneObject;
} // namespace qf

namespace qf::detail {

class BulletScene;
struct BodyRecord;

/// What a Bullet collision object's user pointer is, in its user index.
enum RecordTag : int { TagCollider = 1, TagBody = 2 };

struct ColliderRecord {
    BulletScene* scene = nullptr;
    Collider* collider = nullptr;
    SceneObject* owner = nullptr; ///< the collider's object, kept here for the per-step paths
    std::uint64_t serial = 0;     ///< creation order of the collider (its handle's serial)
    bool alive = true;            ///< false once removed; the record lingers until the next step
    BodyRecord* body = nullptr;   ///< the body it moves with; solid ones are parts of its compound

    // Bullet side, declared so that the mesh outlives the shape and the shape the object.
    std::unique_ptr<MeshStorage> mesh;
    std::unique_ptr<btCollisionShape> shape;   ///< none for a broken mesh
    std::unique_ptr<btCollisionObject> object; ///< static and trigger colliders
    int childIndex = -1;                       ///< in the body's compound, for a part

    // What the Bullet side was built from.
    ColliderShape outline;
    glm::vec3 center{0.0f};
    bool trigger = false;
    int layer = 0;
    std::uint32_t bit = 1;    ///< the layer's bit
    std::uint32_t mask = ~0u; ///< the layers it interacts with
    ScenePose pose;           ///< world pose; for a part, relative to its body's node
    bool reportedBroken = false;

    bool moved = false;         ///< its node or an ancestor changed since the last sync
    bool fieldsChanged = false; ///< a setter changed a field since the last sync
    bool changed = false;       ///< listed in BulletScene's changed colliders
    /// For a trigger: the static colliders it overlaps, as last tested; kept while neither side
    /// changes (ContactTracker).
    std::vector<ColliderRecord*> staticOverlaps;
    bool staticOverlapsKnown = false;

    /// Static: neither a part of a body nor riding on one.
    bool isStatic() const { return body == nullptr; }

    bool inCompound() const { return body && !trigger; }
    /// The shape's transform: in the world, or in the body's frame for a part.
    btTransform shapeTransform() const { return toBt(pose.apply(center), pose.rotation); }
};

struct BodyRecord {
    BulletScene* scene = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    bool alive = true;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> parts; ///< solid colliders, oldest first
    bool inWorld = false;
    bool dirty = false; ///< out of the world until its compound and mass are rebuilt

    // Settings the Bullet body has.
    bool kinematic = false;
    float mass = 1.0f;
    bool gravity = true;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float friction = 0.5f;
    glm::vec3 angularFactor{1.0f};

    ScenePose pose;           ///< the node's world pose as last set or written
    glm::vec3 velocity{0.0f}; ///< as last given to or read from Bullet
    glm::vec3 angularVelocity{0.0f};
    std::uint32_t bit = 0;  ///< union of its parts' layer bits
    std::uint32_t mask = 0; ///< union of its parts' masks
    bool moved = false;     ///< its node or an ancestor changed since the last sync
    btTransform transform = btTransform::getIdentity(); ///< Bullet's pose as last set or written back
    bool wrote = false;                                 ///< wrote its node in this write-back
};

} // namespace qf::detail
