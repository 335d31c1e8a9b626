/*
 * Links a collider to the physics world: enabling adds it, disabling removes it, and setters
 * report changes in between. record_ is the shared state that tells whether the world holds this
 * collider, and it guards the calls made elsewhere.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsRecords.h"

#include <algorithm>

namespace qf {

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_);
    t.field("center", &Collider::center_);
    t.handler("setEnabled", &Collider::setEnabled);
}

Collider::~Collider() {
    // record_ is still set if the world holds this collider now, so the world is told while the
    // object's members still exist.
    if (record_) engine().service<PhysicsWorld>().forget(*this);
    // Ignored pairs are kept on both colliders; the other one forgets this one.
    for (Handle other : ignored_)
        if (auto* collider = dynamic_cast<Collider*>(engine().objects().resolve(other)))
            std::erase(collider->ignored_, handle());
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    noteChanged();
}

void Collider::setCenter(glm::vec3 center) {
    if (center == center_) return;
    center_ = center;
    noteChanged();
}

void Collider::noteChanged() {
    // Outside the world the fields are read when it joins.
    if (record_) engine().service<PhysicsWorld>().fieldsChanged(*this);
}

// Null while outside the world, when static, or when the body's record is no longer alive.
Rigidbody* Collider::attachedRigidbody() const {
    return record_ && record_->body && record_->body->alive ? record_->body->rigidbody : nullptr;
}

void Collider::onEnable() {
    engine().service<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    engine().service<PhysicsWorld>().remove(*this);
}

} // namespace qf
