#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.size = size;
    return s;
}

ShapeFields BoxCollider::shapeFields() const {
    return {ShapeField::of(size)};
}

} // namespace qf
