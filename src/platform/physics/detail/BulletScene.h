#pragma once
// BulletScene: the Bullet world behind PhysicsWorld, and the bookkeeping that keeps it in step
// with the scene: one record per live collider and rigid body, built when the component becomes
// live and rebuilt only where something changed. Colliders are looked at only when their setters
// say a field changed, poses only below the nodes that the engine's NodeChangeLog names.
// Included by the physics .cpp files only.

#include "platform/physics/detail/PhysicsRecords.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace qf {
class Engine;
class Node;
class SceneObject;
} // namespace qf

namespace qf::detail {

class BulletScene {
public:
    explicit BulletScene(Engine& engine);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    /// For queries: they change nothing, but Bullet's contact test is not const.
    btCollisionWorld& queryWorld() const { return *world_; }
    /// Live colliders, in the order they joined.
    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }
    /// Triggers in the world (with a Bullet object of their own), in no particular order.
    const std::vector<ColliderRecord*>& triggers() const { return triggers_; }
    /// The triggers among them that ride on bodies.
    const std::vector<ColliderRecord*>& riders() const { return riders_; }
    std::size_t bodyCount() const { return bodies_.size(); }

    /// Static and trigger colliders whose Bullet object was added, moved, rebuilt or filtered anew
    /// since the last takeChanged, oldest change first; `all` when every one must be taken as
    /// changed (the collision matrix changed). Removed colliders leave the list at once.
    void takeChanged(std::vector<ColliderRecord*>& out, bool& all);

    // Registration, from the components' hooks. Removal takes the collider out of Bullet at once;
    // its record stays readable (dead) until releaseDead.
    void addCollider(Collider& collider);
    ColliderRecord* removeCollider(Collider& collider);
    /// A setter changed a field of the collider: it is looked at in the next sync.
    void fieldsChanged(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);

    // The step: releaseDead, syncBeforeStep, simulate, writeBack.
    void releaseDead();
    void syncBeforeStep();
    void simulate(double seconds);
    void writeBack();

    glm::vec3 gravity() const { return gravity_; }
    /// Refilters every collider when the matrix differs from the one in force.
    void setCollisionMatrix(std::array<std::uint32_t, 32> matrix);
    void setGravity(glm::vec3 gravity);

    /// Whether two colliders may touch or overlap: layers both ways, not parts of one body (or two
    /// static colliders of one object), and not an ignored pair.
    bool interacts(const ColliderRecord& a, const ColliderRecord& b) const;
    bool layersInteract(int layerA, int layerB) const;
    std::uint32_t interactionMask(int layer) const;
    /// After a pair was ignored or restored: drops the cached pairs of both so they are tested again.
    void refreshPair(const Collider& a, const Collider& b);

    /// The collider a Bullet result names: an object and, for a body, its compound child index.
    ColliderRecord* recordOf(const btCollisionObject* object, int childIndex) const;

private:
    struct Placement {
        BodyRecord* body = nullptr;
        ScenePose pose;
    };

    Placement place(const Collider& collider, bool staticOnly, bool trigger);
    ScenePose worldPose(const SceneObject& object);
    /// The world pose of the last node in chain_, composed from the top of the chain down.
    ScenePose composeChain() const;
    BodyRecord* bodyOn(const SceneObject& object) const;

    void noteMoves();
    void markMoved(const SceneObject& object);
    void noteChanged(ColliderRecord& record);
    void syncChangedFields();
    void syncCollider(ColliderRecord& record);
    void rebuildCollider(ColliderRecord& record, const ColliderShape& outline, const Placement& at);
    void moveCollider(ColliderRecord& record, const ScenePose& pose, const glm::vec3& center);
    void attach(ColliderRecord& record);
    void detach(ColliderRecord& record);
    void addObject(ColliderRecord& record);
    void replaceCollidersOf(BodyRecord& body);

    void syncBody(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void markDirty(BodyRecord& body);
    void flushBodies();
    void rebuildBody(BodyRecord& body);
    void setBodyPose(BodyRecord& body, const ScenePose& pose, bool teleport);
    /// Whether a body above this one wrote its node in this write-back.
    bool movedAbove(const BodyRecord& body) const;

    void wakeBodiesNear(const btCollisionObject& object);
    void reportBroken(ColliderRecord& record, const std::string& problem);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> matrix_{}; ///< the collision matrix in force

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> deadColliders_;
    std::vector<std::unique_ptr<BodyRecord>> deadBodies_;
    std::vector<std::pair<const SceneObject*, BodyRecord*>> bodyIndex_;         ///< sorted by object
    std::vector<std::pair<const SceneObject*, ColliderRecord*>> colliderIndex_; ///< sorted by object
    std::vector<Node*> movedNodes_;                                             ///< scratch: drained log
    std::vector<ColliderRecord*> changed_;
    std::vector<ColliderRecord*> movedColliders_; ///< scratch: below the nodes that changed
    std::vector<ColliderRecord*> triggers_;
    std::vector<ColliderRecord*> riders_;
    std::vector<ColliderRecord*> fieldsChanged_; ///< colliders whose setters ran since the last sync
    bool allChanged_ = true;
    std::vector<BodyRecord*> dirtyBodies_;
    std::vector<const SceneObject*> chain_;               ///< scratch for poses
    std::vector<std::pair<int, BodyRecord*>> writeOrder_; ///< scratch: bodies by depth
};

} // namespace qf::detail
