#pragma once
// Rigidbody: makes its object and everything below it (down to the next Rigidbody) one moving
// body built from the solid colliders there. A dynamic body is moved by the simulation and
// writes its node's world pose after each step; a kinematic one (isKinematic) follows its node
// and pushes dynamic bodies without being pushed. Field changes apply from the next fixed step.
//
// `velocity` and `angularVelocity` are the body's state: the world writes them after each step
// and reads them back before the next, so setting them (or addImpulse) changes the motion.
// Moving the node of a dynamic body in code teleports it, keeping its velocity.
//
//   auto& body = crate.addComponent<Rigidbody>();
//   body.mass = 20.0f;
//   body.addImpulse({0.0f, 0.0f, 40.0f}); // +2 m/s along z

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

namespace qf {

namespace detail {
struct BodyRecord;
class BulletScene;
} // namespace detail

class Rigidbody : public Component {
public:
    static constexpr float minMass = 1e-4f; ///< kg; smaller masses are taken as this

    float mass = 1.0f; ///< kg
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;               ///< 1/s: each step velocity is divided by (1 + drag * step)
    float angularDrag = 0.05f;       ///< 1/s, the same for the spin
    float friction = 0.5f;           ///< combined with the other side's (product); static colliders have 0.5
    glm::vec3 velocity{0.0f};        ///< m/s, world space
    glm::vec3 angularVelocity{0.0f}; ///< rad/s, world space
    bool freezeRotationX = false;    ///< no spin about the world x axis
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    static void describe(TypeInfo<Rigidbody>& t);

    /// Velocity change of impulse / mass (N s); nothing for a kinematic body.
    void addImpulse(glm::vec3 impulse);
    void setVelocity(glm::vec3 newVelocity) { velocity = newVelocity; }
    void setKinematic(bool kinematic) { isKinematic = kinematic; }
    /// Metres per second.
    float speed() const;

    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

private:
    friend class detail::BulletScene;
    detail::BodyRecord* record_ = nullptr; ///< set while the world holds this body
};

} // namespace qf
