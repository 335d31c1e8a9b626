/*
 * Switches a Rigidbody between two pairs of friction and drag. The flight pair is written every
 * frame while the body is kinematic; a dynamic body's contact with something not tagged "Glass"
 * writes the landed pair, which this component keeps until the body is kinematic again.
 */
#include "tasks/LandingGrip.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"

namespace qf {

void LandingGrip::describe(TypeInfo<LandingGrip>& t) {
    t.field("flightFriction", &LandingGrip::flightFriction);
    t.field("landedFriction", &LandingGrip::landedFriction);
    t.field("flightDrag", &LandingGrip::flightDrag);
    t.field("landedDrag", &LandingGrip::landedDrag);
}

void LandingGrip::onUpdate() {
    // Carried (kinematic): the next throw starts slippery.
    if (auto* body = object().component<Rigidbody>(); body && body->isKinematic) {
        body->friction = flightFriction;
        body->drag = flightDrag;
    }
}

void LandingGrip::onCollisionBegin(const Contact& contact) {
    auto* body = object().component<Rigidbody>();
    // A contact that names no object counts as a landing.
    if (!body || body->isKinematic || (contact.object && contact.object->compareTag("Glass"))) return;
    body->friction = landedFriction;
    body->drag = landedDrag;
}

} // namespace qf
