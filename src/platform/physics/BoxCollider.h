#pragma once
// BoxCollider: an oriented box centred on `center`, `size` metres along the node's local axes
// (scaled by the node's world scale).

#include "platform/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f}; ///< full edge lengths, metres

    static void describe(TypeInfo<BoxCollider>& t);
    ColliderShape shape() const override;
    ShapeFields shapeFields() const override;
};

} // namespace qf
