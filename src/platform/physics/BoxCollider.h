#pragma once
// BoxCollider: an oriented box centred on `center`, `size` metres along the node's local axes
// (scaled by the node's world scale).

#include "platform/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
public:
    /// Full edge lengths, metres.
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);

    static void describe(TypeInfo<BoxCollider>& t);
    ColliderShape shape() const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace qf
