#pragma once
// RaycastHit: one collider hit by a physics query (PhysicsWorld::raycast, raycastAll, sphereCast).
// The pointers are valid until the end of the frame; keep a Ref to hold on to anything.

#include <glm/vec3.hpp>

namespace qf {

class Collider;
class Node;
class Rigidbody;
class SceneObject;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr; ///< the collider's object
    Node* node = nullptr;          ///< the collider's node
    Rigidbody* body = nullptr;     ///< the body the collider moves with, or none
    glm::vec3 point{0.0f};         ///< world
    glm::vec3 normal{0.0f};        ///< unit, world, facing the query
    float distance = 0.0f;         ///< metres from the query's origin along its direction
};

} // namespace qf
