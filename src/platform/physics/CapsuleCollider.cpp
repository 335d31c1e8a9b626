#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::validate(std::vector<std::string>& problems) const {
    if (direction < 0 || direction > 2)
        problems.push_back("direction is " + std::to_string(direction) +
                           "; it must be 0 (x), 1 (y) or 2 (z)");
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ShapeFields CapsuleCollider::shapeFields() const {
    return {ShapeField::of(radius), ShapeField::of(height), ShapeField::of(direction)};
}

} // namespace qf
