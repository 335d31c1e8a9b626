/*
 * Describes a capsule by radius, height and axis. The setters store a new value and then call
 * noteChanged, while shape() copies the current fields into a ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &CapsuleCollider::radius_);
    t.field("height", &CapsuleCollider::height_);
    t.field("direction", &CapsuleCollider::direction_);
}

// Adds a message rather than correcting the value: a direction of 3 is reported and stays 3.
void CapsuleCollider::validate(std::vector<std::string>& problems) const {
    if (direction_ < 0 || direction_ > 2)
        problems.push_back("direction is " + std::to_string(direction_) +
                           "; it must be 0 (x), 1 (y) or 2 (z)");
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void CapsuleCollider::setRadius(float radius) {
    // An exact comparison, so even the smallest difference counts as a change and is passed on.
    if (radius == radius_) return;
    radius_ = radius;
    noteChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    noteChanged();
}

void CapsuleCollider::setDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;
    noteChanged();
}

} // namespace qf
