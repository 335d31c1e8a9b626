/*
 * Fronts the physics system, passing calls on to BulletScene, which holds the simulated world, to
 * ContactTracker, which works on the same scene, and to the query functions. A step frees old
 * records, syncs engine changes in, simulates, writes poses back, then collects and delivers
 * contacts. Ignored pairs are the one rule kept up here, as handles stored in both colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/SceneQueries.h"

#include <algorithm>

namespace qf {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : scene_(std::make_unique<detail::BulletScene>(engine)),
      contacts_(std::make_unique<detail::ContactTracker>(*scene_)) {}

// Defined here because the header only forward-declares the two detail classes, and unique_ptr
// needs their full types to delete them. The tracker is declared last, so it goes before the scene
// it refers to.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onFrame(FrameStage stage, double dt) {
    if (stage == FrameStage::FixedStep) step(dt);
}

void PhysicsWorld::setCollisionMatrix(const std::array<std::uint32_t, 32>& matrix) {
    scene_->setCollisionMatrix(matrix);
}

void PhysicsWorld::step(double seconds) {
    // Freeing comes first so that a record removed during the previous step's contact calls
    // outlives them. Contacts are collected after the write-back, when nodes and riding triggers
    // have their new poses.
    scene_->releaseDead();
    scene_->syncBeforeStep();
    scene_->simulate(seconds);
    scene_->writeBack();
    contacts_->collect();
    contacts_->deliver();
}

void PhysicsWorld::syncTransforms() {
    scene_->syncBeforeStep();
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    scene_->setGravity(gravity);
}

// Queries ----------------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    // Allocates a new vector per call; the overload below lets a frequent caller reuse one.
    raycastAll(hits, origin, direction, maxDistance, layerMask, triggers);
    return hits;
}

std::size_t PhysicsWorld::raycastAll(std::vector<RaycastHit>& out, glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance, std::uint32_t layerMask,
                                     QueryTriggers triggers) const {
    return detail::raycastAll(*scene_, out, origin, direction, maxDistance, {layerMask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) const {
    return detail::raycastFirst(*scene_, origin, direction, maxDistance, {layerMask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggers triggers) const {
    return detail::sphereCast(*scene_, origin, radius, direction, maxDistance, {layerMask, triggers});
}

bool PhysicsWorld::lineTest(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask,
                            QueryTriggers triggers) const {
    return detail::lineTest(*scene_, from, to, {layerMask, triggers});
}

// Layers and pairs -------------------------------------------------------------------------------

bool PhysicsWorld::layersInteract(int layerA, int layerB) const {
    return scene_->layersInteract(layerA, layerB);
}

std::uint32_t PhysicsWorld::interactionMask(int layer) const {
    return scene_->interactionMask(layer);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // Leaving early when nothing would change keeps a handle from being stored twice, and a
    // collider from ignoring itself.
    if (&a == &b || isIgnoringCollision(a, b) == ignore) return;
    if (ignore) {
        a.ignored_.push_back(b.handle());
        b.ignored_.push_back(a.handle());
    } else {
        std::erase(a.ignored_, b.handle());
        std::erase(b.ignored_, a.handle());
    }
    // The lists must be final by now, since the refresh makes Bullet test the pair again under
    // them.
    scene_->refreshPair(a, b);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    // Looking in one list is enough, because ignoreCollision writes both.
    return std::find(a.ignored_.begin(), a.ignored_.end(), b.handle()) != a.ignored_.end();
}

std::size_t PhysicsWorld::colliderCount() const {
    return scene_->colliders().size();
}

std::size_t PhysicsWorld::bodyCount() const {
    return scene_->bodyCount();
}

// Components -------------------------------------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
    scene_->addCollider(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    // The removed record is still readable here, as the scene holds it until the next step. A
    // collider that was not in the world yields null, and the tracker hears nothing.
    if (detail::ColliderRecord* gone = scene_->removeCollider(collider)) contacts_->colliderGone(*gone);
}

void PhysicsWorld::forget(Collider& collider) {
    // Like remove, except that the tracker is told to drop the record instead of colliderGone.
    if (detail::ColliderRecord* gone = scene_->removeCollider(collider)) contacts_->drop(*gone);
}

void PhysicsWorld::fieldsChanged(Collider& collider) {
    scene_->fieldsChanged(collider);
}

void PhysicsWorld::add(Rigidbody& body) {
    scene_->addBody(body);
}

void PhysicsWorld::remove(Rigidbody& body) {
    scene_->removeBody(body);
}

} // namespace qf
