/*
 * Describes a box by its edge lengths and tells the base class when they change.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size_);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.size = size_;
    return s;
}

void BoxCollider::setSize(glm::vec3 size) {
    // Setting the same size again does not notify the world.
    if (size == size_) return;
    size_ = size;
    noteChanged();
}

} // namespace qf
