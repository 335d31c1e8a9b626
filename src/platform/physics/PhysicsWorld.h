#pragma once
// PhysicsWorld: the engine's physics service (engine.service<PhysicsWorld>()). The engine calls step once per
// fixed 0.02 s of game time; each step syncs what code changed (node poses, collider fields,
// layers, bodies), simulates, writes the dynamic bodies' poses back to their nodes, then delivers
// the step's trigger and collision calls. docs/physics.md has the rules and their order.
//
// Queries see colliders where the last step (or syncTransforms) put them; disabled colliders and
// inactive objects are not in the world.
//
//   auto hits = engine.service<PhysicsWorld>().raycastAll(eye, forward, 30.0f, LayerMask::of(10));
//   if (auto hit = engine.service<PhysicsWorld>().raycast(eye, forward)) hit->object->name;

#include "platform/core/EngineService.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace qf {

class Collider;
class Engine;
class Rigidbody;
namespace detail {
class BulletScene;
class ContactTracker;
} // namespace detail

class PhysicsWorld : public EngineService {
public:
    /// Queries longer than this (metres) are cut to it.
    static constexpr float maxQueryDistance = 1.0e4f;
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `seconds` of game time, then its trigger and collision calls.
    void step(double seconds);
    /// The engine's fixed step.
    void onFrame(FrameStage stage, double dt) override;
    /// The project's collision matrix (row a, bit b: layers a and b interact); all zero, as when no
    /// project is loaded, lets everything interact. Applies from the next step.
    void setCollisionMatrix(const std::array<std::uint32_t, 32>& matrix);
    /// Brings the world up to what code changed since the last step, without stepping.
    void syncTransforms();

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity); ///< m/s², (0, -9.81, 0) by default

    // Queries. Directions need not be unit length; a zero direction hits nothing.
    /// Every collider along the ray, one hit each, nearest first (equal distances: older first).
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = unlimited,
                                       std::uint32_t layerMask = LayerMask::everything,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The same into `out` (cleared first), which keeps its storage across calls; returns the count.
    std::size_t raycastAll(std::vector<RaycastHit>& out, glm::vec3 origin, glm::vec3 direction,
                           float maxDistance = unlimited, std::uint32_t layerMask = LayerMask::everything,
                           QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The nearest hit. A ray that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = unlimited,
                                      std::uint32_t layerMask = LayerMask::everything,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;
    /// The first collider a sphere of `radius` touches moving from `origin`; distance 0 when it
    /// already touches one at the start.
    std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = unlimited,
                                         std::uint32_t layerMask = LayerMask::everything,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Whether anything lies on the segment from `from` to `to`.
    bool lineTest(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask = LayerMask::everything,
                  QueryTriggers triggers = QueryTriggers::Collide) const;

    // Layers and pairs.
    /// Whether the project's collision matrix lets these layers interact (an all-zero matrix,
    /// as when no project is loaded, lets everything interact).
    bool layersInteract(int layerA, int layerB) const;
    /// The layers that interact with `layer`.
    std::uint32_t interactionMask(int layer) const;
    /// Stops (or restarts) collisions and trigger calls between two colliders, from the next step;
    /// a touching pair ends with an exit or end call. Kept until either collider is destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    /// Colliders and bodies currently in the world.
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    void add(Collider& collider);
    void remove(Collider& collider);
    void forget(Collider& collider);
    void fieldsChanged(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    std::unique_ptr<detail::BulletScene> scene_;
    std::unique_ptr<detail::ContactTracker> contacts_;
};

} // namespace qf
