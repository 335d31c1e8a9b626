/*
 * Copies a scene's colliders and bodies into a private Bullet world and steps that world alone.
 * The constructor makes one pass over the live colliders: triggers and colliders without a body
 * become collision objects at once, while a body's solid colliders are gathered into one compound
 * shape. A second pass turns each compound into a rigid body, and from then on nothing more is
 * read from the engine. Callers check error() before stepping, because step() and playerVelocity()
 * use the player's body without a null test.
 */
#include "GameplayBulletMirror.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace qf::bench {

/// Tags the mirror's bodies, for its pair filter.
constexpr int mirrorBodyTag = 1;

/// The engine's pair rule in Bullet's own terms: the layers let both sides interact, and one side
/// is a body (static colliders and triggers never pair with each other).
class MirrorPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // A custom callback replaces Bullet's own group and mask test, so it is repeated here.
        // Triggers are added with mask 0 and fail it against everything.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex() == mirrorBodyTag ||
               static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex() == mirrorBodyTag;
    }
};

namespace {

btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
btTransform bt(glm::vec3 position, glm::quat rotation) {
    // Bullet takes w last, while glm's constructor takes it first.
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), bt(position));
}

// The scale is worked into the dimensions, so transforms stay free of it. Null means a kind that
// cannot be copied, which the constructor reports as an error.
std::unique_ptr<btCollisionShape> shapeOf(const ColliderShape& s, glm::vec3 scale) {
    // Mirrored or flat scales would give negative or zero sizes; these become positive, at least
    // 1e-4.
    auto extent = [](float v) { return std::max(std::fabs(v), 1e-4f); };
    switch (s.kind) {
    case ShapeKind::Box: {
        glm::vec3 half = s.size * scale * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(
            extent(s.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)})));
    case ShapeKind::Capsule: {
        int axis = std::clamp(s.direction, 0, 2);
        float across = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, std::fabs(scale[i]));
        // The radius follows the larger scale of the two axes across the capsule.
        float radius = extent(s.radius * across);
        // Bullet's height is the distance between the cap centres, not the full length: 1.8 high
        // with radius 0.35 gives 1.1. A capsule shorter than its two caps becomes a sphere.
        float between = std::max(std::fabs(s.height * scale[axis]) - 2.0f * radius, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    case ShapeKind::Mesh:
        break;
    }
    return nullptr;
}

/// The engine's drag: the velocity divided by (1 + drag dt) each step, in Bullet's damping terms.
float dampingOf(float drag, double dt) {
    if (drag <= 0.0f) return 0.0f;
    double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    // Bullet multiplies velocity by (1 - damping)^dt, so this solves for the damping that yields
    // keep after one step. With drag 1 and dt 0.02, keep is 0.980 and the damping about 0.628.
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

/// The collider's world transform: its node's pose with the centre offset in the scaled space.
btTransform worldTransformOf(const Collider& c) {
    const Node& n = c.object().node();
    return bt(n.position() + n.rotation() * (n.lossyScale() * c.center()), n.rotation());
}

} // namespace

// Members are destroyed in reverse order, so bodies and objects go before the shapes they point
// to, and the Bullet world goes last of these. The destructor therefore takes them out first, or
// the world would be left with dangling pointers.
struct BulletMirror::World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* player = nullptr;
    MirrorPairFilter filter;

    ~World() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

BulletMirror::BulletMirror(Engine& engine, const SceneObject& player) : world_(std::make_unique<World>()) {
    World& w = *world_;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    // Only active objects get their bounds refreshed each step, which is why the statics below are
    // put to sleep.
    w.world.setForceUpdateAllAabbs(false);
    w.world.getPairCache()->setOverlapFilterCallback(&w.filter);
    std::array<std::uint32_t, 32> matrix = engine.service<SceneManager>().project().collisionMatrix;
    // An all-zero matrix counts as none set: every layer then meets every other.
    if (std::all_of(matrix.begin(), matrix.end(), [](std::uint32_t row) { return row == 0; }))
        matrix.fill(~0u);
    struct Layers {
        std::uint32_t bit = 0;
        std::uint32_t mask = 0;
    };
    std::map<const Rigidbody*, Layers> bodyLayers;
    std::map<const Rigidbody*, btCompoundShape*> compounds;
    // Keeps bodies in the order first met; the maps are sorted by address, which can differ
    // between runs.
    std::vector<const Rigidbody*> order;
    for (Collider* c : engine.findComponents<Collider>()) {
        if (!c->isLive()) continue;
        auto shape = shapeOf(c->shape(), c->object().node().lossyScale());
        if (!shape) {
            error_ = "the mirror copies boxes, spheres and capsules only; \"" + c->object().path() +
                     "\" has another";
            return;
        }
        btTransform at = worldTransformOf(*c);
        const Rigidbody* rb = c->attachedRigidbody();
        const int layer = c->object().layer();
        const std::uint32_t bit = LayerMask::of(layer);
        const std::uint32_t mask = layer >= 0 && layer < 32 ? matrix[static_cast<std::size_t>(layer)] : 0u;
        if (rb && !c->isTrigger()) {
            // A body has one group and mask in Bullet, so it gets the union over its solid
            // colliders.
            bodyLayers[rb].bit |= bit;
            bodyLayers[rb].mask |= mask;
            auto& compound = compounds[rb];
            if (!compound) {
                w.shapes.push_back(std::make_unique<btCompoundShape>());
                compound = static_cast<btCompoundShape*>(w.shapes.back().get());
                order.push_back(rb);
            }
            const Node& n = rb->object().node();
            // The child's pose is relative to the body: a body at (2, 0, 0) and a collider at (2,
            // 0.9, 0), both unrotated, give (0, 0.9, 0). The compound keeps a bare pointer;
            // w.shapes owns the child.
            compound->addChildShape(bt(n.position(), n.rotation()).inverse() * at, shape.get());
            w.shapes.push_back(std::move(shape));
            continue;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        object->setActivationState(ISLAND_SLEEPING);
        // Triggers sit in the broadphase without pairing, as the engine's do.
        w.world.addCollisionObject(object.get(), static_cast<int>(bit),
                                   c->isTrigger() ? 0 : static_cast<int>(mask));
        w.shapes.push_back(std::move(shape));
        w.objects.push_back(std::move(object));
    }
    for (const Rigidbody* rb : order) {
        btCompoundShape* compound = compounds[rb];
        btVector3 inertia(0, 0, 0);
        // Bullet takes zero mass as immovable, which is kept for kinematic bodies.
        float mass = std::max(rb->mass, Rigidbody::minMass);
        if (!rb->isKinematic) compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic ? 0.0f : mass, nullptr, compound,
                                                      inertia);
        auto body = std::make_unique<btRigidBody>(info);
        const Node& n = rb->object().node();
        body->setWorldTransform(bt(n.position(), n.rotation()));
        body->setFriction(rb->friction);
        body->setDamping(dampingOf(rb->drag, Clock::fixedStep), dampingOf(rb->angularDrag, Clock::fixedStep));
        if (!rb->useGravity) {
            // Without the flag, addRigidBody would overwrite the zero gravity with the world's.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        body->setAngularFactor(
            btVector3(rb->freezeRotationX ? 0 : 1, rb->freezeRotationY ? 0 : 1, rb->freezeRotationZ ? 0 : 1));
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setLinearVelocity(bt(rb->velocity));
        if (rb->isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // Must come before addRigidBody, as the broadphase may ask the pair filter while the body
        // is being added.
        body->setUserIndex(mirrorBodyTag);
        w.world.addRigidBody(body.get(), static_cast<int>(bodyLayers[rb].bit),
                             static_cast<int>(bodyLayers[rb].mask));
        if (&rb->object() == &player) w.player = body.get();
        w.bodies.push_back(std::move(body));
    }
    if (!w.player) error_ = "the player has no body in the mirror";
}

BulletMirror::~BulletMirror() = default;

void BulletMirror::step(glm::vec3 playerVelocity, double seconds) {
    world_->player->setLinearVelocity(bt(playerVelocity));
    // A sleeping body would ignore its new velocity, so it is woken every step.
    world_->player->activate(true);
    // Zero substeps makes Bullet take one step of exactly this length. Its defaults would turn
    // 0.02 s into a 1/60 s step and carry the rest over.
    world_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
}

// Includes what gravity and contacts did in the last step; callers pass y back into step(), which
// overwrites all three components, so that a fall carries on.
glm::vec3 BulletMirror::playerVelocity() const {
    const btVector3& v = world_->player->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

std::size_t BulletMirror::objectCount() const {
    return static_cast<std::size_t>(world_->world.getNumCollisionObjects());
}

} // namespace qf::bench
