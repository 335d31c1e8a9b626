#pragma once
// CapsuleCollider: a capsule around `center` along the node's local axis `direction` (0 x, 1 y,
// 2 z), `height` metres end to end with its caps, `radius` metres thick. A height below two radii
// makes it a sphere. The scale along the axis scales the height, the larger of the other two the
// radius.

#include "platform/physics/Collider.h"

namespace qf {

class CapsuleCollider : public Collider {
public:
    /// Metres.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Metres, caps included.
    float height() const { return height_; }
    void setHeight(float height);
    /// 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void setDirection(int direction);

    static void describe(TypeInfo<CapsuleCollider>& t);
    ColliderShape shape() const override;
    void validate(std::vector<std::string>& problems) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace qf
