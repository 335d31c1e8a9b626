#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/SceneQueries.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace qf {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : scene_(std::make_unique<detail::BulletScene>(engine)),
      contacts_(std::make_unique<detail::ContactTracker>(*scene_)) {}

PhysicsWorld::~PhysicsWorld() = default;

static double tprof[6]; static long nprof;
void PhysicsWorld::step(double seconds) {
    auto t0 = std::chrono::steady_clock::now();
    scene_->releaseDead();
    scene_->syncBeforeStep();
    auto t1 = std::chrono::steady_clock::now();
    scene_->simulate(seconds);
    auto t2 = std::chrono::steady_clock::now();
    scene_->writeBack();
    auto t3 = std::chrono::steady_clock::now();
    contacts_->collect();
    auto t4 = std::chrono::steady_clock::now();
    contacts_->deliver();
    auto t5 = std::chrono::steady_clock::now();
    tprof[0] += std::chrono::duration<double>(t1-t0).count();
    tprof[1] += std::chrono::duration<double>(t2-t1).count();
    tprof[2] += std::chrono::duration<double>(t3-t2).count();
    tprof[3] += std::chrono::duration<double>(t4-t3).count();
    tprof[4] += std::chrono::duration<double>(t5-t4).count();
    if (++nprof % 20000 == 0) { fprintf(stderr, "PROF sync %.2f sim %.2f wb %.2f collect %.2f deliver %.2f us\n", tprof[0]/nprof*1e6, tprof[1]/nprof*1e6, tprof[2]/nprof*1e6, tprof[3]/nprof*1e6, tprof[4]/nprof*1e6); }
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
    if (&a == &b || isIgnoringCollision(a, b) == ignore) return;
    if (ignore) {
        a.ignored_.push_back(b.handle());
        b.ignored_.push_back(a.handle());
    } else {
        std::erase(a.ignored_, b.handle());
        std::erase(b.ignored_, a.handle());
    }
    scene_->refreshPair(a, b);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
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
    if (detail::ColliderRecord* gone = scene_->removeCollider(collider)) contacts_->colliderGone(*gone);
}

void PhysicsWorld::forget(Collider& collider) {
    if (detail::ColliderRecord* gone = scene_->removeCollider(collider)) contacts_->drop(*gone);
}

void PhysicsWorld::add(Rigidbody& body) {
    scene_->addBody(body);
}

void PhysicsWorld::remove(Rigidbody& body) {
    scene_->removeBody(body);
}

} // namespace qf
