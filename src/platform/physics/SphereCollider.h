#pragma once
// SphereCollider: a sphere of `radius` metres around `center`; the node's largest scale
// component scales the radius.

#include "platform/physics/Collider.h"

namespace qf {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< metres

    static void describe(TypeInfo<SphereCollider>& t);
    ColliderShape shape() const override;
    ShapeFields shapeFields() const override;
};

} // namespace qf
