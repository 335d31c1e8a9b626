/*
 * Registers a rigid body with the physics world while it is enabled and exposes its fields to
 * reflection. The setters just change fields; BulletScene compares them with its own copies before
 * the next step and applies the differences.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace qf {

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("friction", &Rigidbody::friction);
    t.field("velocity", &Rigidbody::velocity);
    t.field("angularVelocity", &Rigidbody::angularVelocity);
    t.field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.handler("addImpulse", &Rigidbody::addImpulse);
    t.handler("setVelocity", &Rigidbody::setVelocity);
    t.handler("setKinematic", &Rigidbody::setKinematic);
}

Rigidbody::~Rigidbody() {
    // record_ is null once the scene has let go of the body or been destroyed itself, and then the
    // service is not asked for.
    if (record_) engine().service<PhysicsWorld>().remove(*this);
}

void Rigidbody::addImpulse(glm::vec3 impulse) {
    if (isKinematic) return;
    // The lower bound avoids a division by zero: a mass of 0 counts as 0.0001 kg.
    velocity += impulse / std::max(mass, minMass);
}

float Rigidbody::speed() const {
    return glm::length(velocity);
}

void Rigidbody::onEnable() {
    engine().service<PhysicsWorld>().add(*this);
}

void Rigidbody::onDisable() {
    engine().service<PhysicsWorld>().remove(*this);
}

} // namespace qf
