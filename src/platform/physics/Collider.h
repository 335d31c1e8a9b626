#pragma once
// Collider: the abstract base of the physics shapes (BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider). A collider takes part in physics while it is live (enabled, on
// an active object): it is built when it becomes live and removed when it stops being live.
//
// A collider belongs to the nearest live Rigidbody on its own object or above it and moves with
// that body; without one it is static and follows its node. A trigger (isTrigger) reports
// overlaps through onTriggerEnter/Stay/Exit instead of pushing things; a solid collider reports
// touches with a moving body through onCollisionBegin/End. Both are delivered to every component
// on the collider's object and on its body's object (docs/physics.md).
//
// Its fields change through setters, which tell the world; the world looks at no collider's fields
// otherwise, so a write past them (reflection) must end with onFieldsChanged.
//
//   auto& box = wall.addComponent<BoxCollider>();
//   box.setSize({4.0f, 3.0f, 0.2f});

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/ColliderShape.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
class BulletScene;
} // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Offset from the node, in the node's (scaled) local space.
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);

    static void describe(TypeInfo<Collider>& t);

    /// The shape to build, before the node's scale.
    virtual ColliderShape shape() const = 0;
    /// The live Rigidbody this collider moves with (the nearest on its object or above), or none.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onFieldsChanged() override { noteChanged(); }

protected:
    /// A field the world builds from changed: it is read again from the next step.
    void noteChanged();

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    friend class detail::BulletScene;
    friend class PhysicsWorld;
    detail::ColliderRecord* record_ = nullptr; ///< set while the world holds this collider
    std::vector<Handle> ignored_;              ///< colliders this one ignores (kept both ways)
};

} // namespace qf
