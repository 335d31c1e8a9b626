#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

ShapeFields SphereCollider::shapeFields() const {
    return {ShapeField::of(radius)};
}

} // namespace qf
