/*
 * Describes a sphere collider by its radius and reports a change of it through noteChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius_);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius_;
    return s;
}

void SphereCollider::setRadius(float radius) {
    // Setting the same radius again returns early and so causes no sync.
    if (radius == radius_) return;
    radius_ = radius;
    noteChanged();
}

} // namespace qf
