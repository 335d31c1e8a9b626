#include "GameplayBulletMirror.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace qf::bench {

namespace {

btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
btTransform bt(glm::vec3 position, glm::quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), bt(position));
}

std::unique_ptr<btCollisionShape> shapeOf(const ColliderShape& s, glm::vec3 scale) {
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
        float radius = extent(s.radius * across);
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

/// The collider's world transform: its node's pose with the centre offset in the scaled space.
btTransform worldTransformOf(const Collider& c) {
    const Node& n = c.object().node();
    return bt(n.position() + n.rotation() * (n.lossyScale() * c.center), n.rotation());
}

} // namespace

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

    ~World() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

BulletMirror::BulletMirror(Engine& engine, const SceneObject& player) : world_(std::make_unique<World>()) {
    World& w = *world_;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    w.world.setForceUpdateAllAabbs(false);
    std::map<const Rigidbody*, btCompoundShape*> compounds;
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
        if (rb && !c->isTrigger) {
            auto& compound = compounds[rb];
            if (!compound) {
                w.shapes.push_back(std::make_unique<btCompoundShape>());
                compound = static_cast<btCompoundShape*>(w.shapes.back().get());
                order.push_back(rb);
            }
            const Node& n = rb->object().node();
            compound->addChildShape(bt(n.position(), n.rotation()).inverse() * at, shape.get());
            w.shapes.push_back(std::move(shape));
            continue;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        object->setActivationState(ISLAND_SLEEPING);
        // Triggers sit in the broadphase without pairing, as the engine's do.
        w.world.addCollisionObject(
            object.get(), btBroadphaseProxy::StaticFilter,
            c->isTrigger ? 0 : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        w.shapes.push_back(std::move(shape));
        w.objects.push_back(std::move(object));
    }
    for (const Rigidbody* rb : order) {
        btCompoundShape* compound = compounds[rb];
        btVector3 inertia(0, 0, 0);
        float mass = std::max(rb->mass, Rigidbody::minMass);
        if (!rb->isKinematic) compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic ? 0.0f : mass, nullptr, compound,
                                                      inertia);
        auto body = std::make_unique<btRigidBody>(info);
        const Node& n = rb->object().node();
        body->setWorldTransform(bt(n.position(), n.rotation()));
        body->setFriction(rb->friction);
        body->setAngularFactor(
            btVector3(rb->freezeRotationX ? 0 : 1, rb->freezeRotationY ? 0 : 1, rb->freezeRotationZ ? 0 : 1));
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setLinearVelocity(bt(rb->velocity));
        if (rb->isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        w.world.addRigidBody(body.get());
        if (&rb->object() == &player) w.player = body.get();
        w.bodies.push_back(std::move(body));
    }
    if (!w.player) error_ = "the player has no body in the mirror";
}

BulletMirror::~BulletMirror() = default;

void BulletMirror::step(glm::vec3 playerVelocity, double seconds) {
    world_->player->setLinearVelocity(bt(playerVelocity));
    world_->player->activate(true);
    world_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
}

glm::vec3 BulletMirror::playerVelocity() const {
    const btVector3& v = world_->player->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

std::size_t BulletMirror::objectCount() const {
    return static_cast<std::size_t>(world_->world.getNumCollisionObjects());
}

} // namespace qf::bench
