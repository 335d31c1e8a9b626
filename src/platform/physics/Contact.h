#pragma once
// Contact: what onCollisionBegin and onCollisionEnd tell a component about one touch between two
// colliders. The pointers are valid during the call only; keep a Ref to hold on to anything.

#include <glm/vec3.hpp>

namespace qf {

class Collider;
class Rigidbody;
class SceneObject;

struct Contact {
    Collider* collider = nullptr;    ///< the other collider
    SceneObject* object = nullptr;   ///< the other collider's object
    Rigidbody* body = nullptr;       ///< the other collider's body, or none when it is static
    Collider* ownCollider = nullptr; ///< the collider on this side
    glm::vec3 velocity{0.0f};        ///< m/s: this side's body after the solve; zero when static
    glm::vec3 otherVelocity{0.0f};   ///< m/s: the other side's body after the solve
    glm::vec3 point{0.0f};           ///< world, the deepest point of the touch
    glm::vec3 normal{0.0f};          ///< unit, from the other collider toward this side
};

} // namespace qf
