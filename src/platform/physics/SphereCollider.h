#pragma once
// SphereCollider: a sphere of `radius` metres around `center`; the node's largest scale
// component scales the radius.

#include "platform/physics/Collider.h"

namespace qf {

class SphereCollider : public Collider {
public:
    /// Metres.
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void describe(TypeInfo<SphereCollider>& t);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace qf
