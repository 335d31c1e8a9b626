#pragma once
// CapsuleCollider: a capsule around `center` along the node's local axis `direction` (0 x, 1 y,
// 2 z), `height` metres end to end with its caps, `radius` metres thick. A height below two radii
// makes it a sphere. The scale along the axis scales the height, the larger of the other two the
// radius.

#include "platform/physics/Collider.h"

namespace qf {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f; ///< metres
    float height = 2.0f; ///< metres, caps included
    int direction = 1;   ///< 0 x, 1 y, 2 z

    static void describe(TypeInfo<CapsuleCollider>& t);
    ColliderShape shape() const override;
    ShapeFields shapeFields() const override;
    void validate(std::vector<std::string>& problems) const override;
};

} // namespace qf
