/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies and carries the
 * results back to the nodes. Solid colliders below a Rigidbody become children of its compound
 * shape; static ones and triggers get a collision object each. Changes gather as flags and lists,
 * which syncBeforeStep applies: bodies first, then colliders, then the rebuild of dirty bodies.
 * After simulate, writeBack copies poses and velocities out and remembers them, so the next sync
 * reacts to what code changed since. Removed records stay readable until releaseDead.
 */
#include "platform/physics/detail/BulletScene.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/services/Log.h"
#include "platform/time/Clock.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qf::detail {

namespace {

/// Pairs worth a narrow-phase test: layers both ways, and a body on at least one side. Static and
/// trigger colliders never pair (triggers are tested exactly after each step instead).
class PairFilter final : public btOverlapFilterCallback {
public:
    // A body's group and mask are unions over its parts, so this test is coarse and may let
    // through pairs that partsMayTouch then refuses part by part. Triggers fail the first check
    // because they are added with mask 0.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return objectA->getUserIndex() == TagBody || objectB->getUserIndex() == TagBody;
    }
};

/// Bullet asks this for each pair of shapes where one lies in a compound (a body's part), which
/// makes layers and ignored pairs exact per collider rather than per body.
bool partsMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    // rebuildCollider stores the record as the shape's user pointer. The record also leads to the
    // scene, which this plain function has no other way to reach.
    auto* recordA = static_cast<const ColliderRecord*>(a->getUserPointer());
    auto* recordB = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!recordA || !recordB) return true; // a query's own shape
    return recordA->scene->interacts(*recordA, *recordB);
}

/// Bullet scales velocity by (1 - damping)^dt each step; this gives v / (1 + drag dt) per step.
float dampingOf(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const double dt = Clock::fixedStep;
    // With a step of 0.02 s and drag 1, keep is 1 / 1.02 = 0.980. Raised to the power 50 that is
    // 0.372, so the damping is 0.628, and Bullet's (1 - 0.628)^0.02 gives 0.980 back.
    double keep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// A factor of 0 stops Bullet from turning the body about that world axis: freezing x and z gives
// (0, 1, 0).
glm::vec3 angularFactorOf(const Rigidbody& rb) {
    return {rb.freezeRotationX ? 0.0f : 1.0f, rb.freezeRotationY ? 0.0f : 1.0f,
            rb.freezeRotationZ ? 0.0f : 1.0f};
}

// Counts the ancestors below the container or root, for writeBack's ordering. A cart directly in a
// container has depth 0 and a crate below the cart has depth 1.
int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o && !o->isContainer(); o = o->parent()) ++depth;
    return depth;
}

// Orders index entries by object address; std::less gives a total order even for unrelated
// pointers. Insertions and lookups must share this order, or lower_bound misses entries.
template <class Record>
bool byObject(const std::pair<const SceneObject*, Record*>& entry, const SceneObject* object) {
    return std::less<const SceneObject*>()(entry.first, object);
}

// Hands over ownership without moving the record in memory, so raw pointers to it stay valid until
// the dead list is cleared. An item that is not in the live list is left alone.
template <class T>
void moveToGraveyard(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& dead, T* item) {
    auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == item; });
    if (it == live.end()) return;
    dead.push_back(std::move(*it));
    live.erase(it);
}

} // namespace

BulletScene::BulletScene(Engine& engine) : engine_(engine) {
    // The world keeps bare pointers to these four parts, so they are made before it and must
    // outlive it.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    pairFilter_ = std::make_unique<PairFilter>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(toBt(gravity_));
    // Static and trigger colliders update their boxes themselves when they move.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Both hooks are Bullet globals shared by the whole process, not settings of this world.
    gCompoundChildShapePairCallback = &partsMayTouch;
    gCompoundCompoundChildShapePairCallback = &partsMayTouch;
    setCollisionMatrix({});
}

// Takes everything out of the world before the records are freed, and clears the components'
// record_ pointers so that a Rigidbody destroyed later does not call back into physics.
BulletScene::~BulletScene() {
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->record_ = nullptr;
    }
    for (auto& r : colliders_) {
        if (r->object) world_->removeCollisionObject(r->object.get());
        r->collider->record_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
}

// Registration -----------------------------------------------------------------------------------

void BulletScene::addCollider(Collider& collider) {
    // The record sits on the heap, so the collider, the index and the Bullet objects can keep its
    // address while colliders_ grows.
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.scene = this;
    record.collider = &collider;
    record.owner = &collider.object();
    record.serial = collider.handle().serial;
    collider.record_ = &record;
    colliders_.push_back(std::move(owned));
    // Inserting in address order keeps colliders of the same object side by side, which lets
    // markMoved walk them as one run.
    auto at = std::lower_bound(colliderIndex_.begin(), colliderIndex_.end(), &collider.object(),
                               byObject<ColliderRecord>);
    colliderIndex_.insert(at, {&collider.object(), &record});
    ColliderShape outline = collider.shape();
    bool staticOnly = outline.kind == ShapeKind::Mesh;
    // This extra lookup asks which body would carry the mesh if it could move, purely for the
    // warning. The placement used below passes staticOnly and finds no body.
    if (staticOnly && place(collider, false, collider.isTrigger()).body) {
        engine_.log().warning("physics: " + collider.type().name + " on \"" + collider.object().path() +
                              "\" is static only; the Rigidbody above it does not carry it");
    }
    rebuildCollider(record, outline, place(collider, staticOnly, collider.isTrigger()));
    // If the collider became a part, its body was taken out of the world; the flush puts it back
    // with the new compound.
    flushBodies();
}

ColliderRecord* BulletScene::removeCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return nullptr;
    // A body that held this collider gets a compound without it here, before the shape is freed
    // below.
    detach(*record);
    flushBodies();
    std::erase_if(colliderIndex_, [&](const auto& entry) { return entry.second == record; });
    // detach may just have queued the record itself. Entries left in these lists would later lead
    // to a collider that is gone.
    if (record->changed) std::erase(changed_, record);
    if (record->fieldsChanged) std::erase(fieldsChanged_, record);
    record->changed = false;
    record->fieldsChanged = false;
    record->alive = false;
    collider.record_ = nullptr;
    record->object.reset();
    record->shape.reset();
    record->mesh.reset();
    moveToGraveyard(colliders_, deadColliders_, record);
    return record;
}

void BulletScene::fieldsChanged(Collider& collider) {
    ColliderRecord* record = collider.record_;
    // The flag keeps the record in the list once, however many setters run between steps. A
    // collider without a record is skipped, since addCollider reads its current fields anyway.
    if (!record || record->fieldsChanged) return;
    record->fieldsChanged = true;
    fieldsChanged_.push_back(record);
}

void BulletScene::addBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.scene = this;
    b.rigidbody = &rb;
    b.serial = rb.handle().serial;
    // These copies are what syncBody later compares the component with to find changes.
    b.kinematic = rb.isKinematic;
    b.mass = std::max(rb.mass, Rigidbody::minMass);
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.friction = rb.friction;
    b.angularFactor = angularFactorOf(rb);
    b.pose = worldPose(rb.object());
    b.compound = std::make_unique<btCompoundShape>();
    // There is no motion state: poses are set on the body directly and read back in writeBack. The
    // empty compound is a placeholder until rebuildBody makes one from the parts.
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(info);
    // Gravity is a per-body choice here, so the world's own is switched off for the body and
    // applySettings sets it instead.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setUserIndex(TagBody);
    b.body->setUserPointer(&b);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    btTransform start = toBt(b.pose.position, b.pose.rotation);
    b.body->setWorldTransform(start);
    b.transform = start;
    // Bullet derives a kinematic body's velocity from this pose and the current one. Starting them
    // equal avoids a false jump from the origin in the first step.
    b.body->setInterpolationWorldTransform(start);
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
    b.body->setLinearVelocity(toBt(b.velocity));
    b.body->setAngularVelocity(toBt(b.angularVelocity));
    rb.record_ = &b;
    bodies_.push_back(std::move(owned));
    // place looks bodies up in this index, so the entry must exist before the colliders below are
    // synced.
    auto at = std::lower_bound(bodyIndex_.begin(), bodyIndex_.end(), &rb.object(), byObject<BodyRecord>);
    bodyIndex_.insert(at, {&rb.object(), &b});
    markDirty(b);
    // The colliders below it now move with it.
    for (Collider* c : rb.object().componentsInChildren<Collider>())
        if (c->record_) syncCollider(*c->record_);
    flushBodies();
}

void BulletScene::removeBody(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    // Without its index entry place can no longer find this body, so the sync below moves its
    // colliders to an outer body or makes them static. The Bullet body and compound are freed
    // after that.
    std::erase_if(bodyIndex_, [&](const auto& entry) { return entry.second == b; });
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
    // With alive false, the detach calls made by the sync cannot queue this body for a rebuild.
    b->alive = false;
    b->parts.clear();
    rb.record_ = nullptr;
    for (auto& r : colliders_)
        if (r->body == b) syncCollider(*r);
    flushBodies();
    b->body.reset();
    b->compound.reset();
    moveToGraveyard(bodies_, deadBodies_, b);
}

void BulletScene::releaseDead() {
    deadColliders_.clear();
    deadBodies_.clear();
}

// Placement --------------------------------------------------------------------------------------

BodyRecord* BulletScene::bodyOn(const SceneObject& object) const {
    // Finds a body on this very object; one further up does not count.
    auto at = std::lower_bound(bodyIndex_.begin(), bodyIndex_.end(), &object, byObject<BodyRecord>);
    return at != bodyIndex_.end() && at->first == &object ? at->second : nullptr;
}

// Finds the body that carries a collider and the pose to build it with. Walking up from the
// collider's object, the nearest registered body wins. A solid part gets a pose relative to that
// body, while a static collider or a trigger gets a world pose; a trigger still reports its body.
// chain_ is scratch space shared with worldPose, so its content lasts until the next call of
// either.
BulletScene::Placement BulletScene::place(const Collider& collider, bool staticOnly, bool trigger) {
    chain_.clear();
    BodyRecord* owner = nullptr;
    bool lookForBody = !staticOnly && !bodyIndex_.empty();
    for (const SceneObject* o = &collider.object(); o && !o->isContainer(); o = o->parent()) {
        if (lookForBody && !owner) {
            owner = bodyOn(*o);
            if (owner && !trigger) break; // a part's pose is relative to its body
        }
        chain_.push_back(o);
    }
    Placement at;
    at.body = owner;
    if (owner && !trigger) {
        // Bullet's body transform holds position and rotation but no scale, so the body's world
        // scale enters here. A collider on the body's own object has an empty chain and gets just
        // that scale.
        at.pose.scale = owner->pose.scale;
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) at.pose = at.pose.then((*it)->node());
    } else {
        at.pose = composeChain();
    }
    return at;
}

ScenePose BulletScene::worldPose(const SceneObject& object) {
    chain_.clear();
    for (const SceneObject* o = &object; o && !o->isContainer(); o = o->parent()) chain_.push_back(o);
    return composeChain();
}

// chain_ runs from the object up to its topmost ancestor, so it is composed from the back: for a
// crate below a cart, the cart's pose comes first and the crate's is applied to it.
ScenePose BulletScene::composeChain() const {
    if (chain_.empty()) return {};
    // The top node's world pose is its local one (composing it with the identity gives the same bits).
    const Node& top = chain_.back()->node();
    ScenePose pose{top.localPosition(), top.localRotation(), top.localScale()};
    for (auto it = chain_.rbegin() + 1; it != chain_.rend(); ++it) pose = pose.then((*it)->node());
    return pose;
}

// What changed ----------------------------------------------------------------------------------

void BulletScene::noteMoves() {
    // Drained before the check, so that moves made while physics is empty are not held against
    // colliders added later.
    engine_.nodeChanges().drain(movedNodes_);
    if (!colliderIndex_.empty() || !bodyIndex_.empty())
        for (Node* node : movedNodes_) markMoved(node->object());
    movedNodes_.clear();
}

// Goes down the whole subtree, because a parent's move changes the world pose of what lies below.
// When a node and its parent both moved, the flag keeps the collider from being queued twice.
void BulletScene::markMoved(const SceneObject& object) {
    if (BodyRecord* b = bodyOn(object)) b->moved = true;
    auto at =
        std::lower_bound(colliderIndex_.begin(), colliderIndex_.end(), &object, byObject<ColliderRecord>);
    for (; at != colliderIndex_.end() && at->first == &object; ++at) {
        ColliderRecord& r = *at->second;
        if (!r.moved) movedColliders_.push_back(&r);
        r.moved = true;
    }
    for (const auto& child : object.children()) markMoved(*child);
}

void BulletScene::noteChanged(ColliderRecord& r) {
    r.staticOverlapsKnown = false; // a trigger's own cache no longer holds
    if (r.changed) return;
    r.changed = true;
    changed_.push_back(&r);
}

// Swapping hands the list over and lets both vectors keep their storage. Clearing the flags allows
// the records to queue again; `all` comes back true when the collision matrix was replaced.
void BulletScene::takeChanged(std::vector<ColliderRecord*>& out, bool& all) {
    out.clear();
    out.swap(changed_);
    for (ColliderRecord* r : out) r->changed = false;
    all = allChanged_;
    allChanged_ = false;
}

// Colliders --------------------------------------------------------------------------------------

void BulletScene::syncCollider(ColliderRecord& r) {
    const Collider& c = *r.collider;
    ColliderShape outline = c.shape();
    Placement at = place(c, outline.kind == ShapeKind::Mesh, c.isTrigger());
    // The built shape depends on the outline and scale, and its place in the world on body,
    // trigger flag and layer, so a change in one of these means a rebuild. A new position,
    // rotation or centre just moves it. A part's pose is relative, so neither branch runs when its
    // body moves without a change of scale.
    if (at.body != r.body || c.isTrigger() != r.trigger || c.object().layer() != r.layer ||
        !outline.sameAs(r.outline) || at.pose.scale != r.pose.scale) {
        rebuildCollider(r, outline, at);
    } else if (at.pose != r.pose || c.center() != r.center) {
        moveCollider(r, at.pose, c.center());
    }
}

void BulletScene::rebuildCollider(ColliderRecord& r, const ColliderShape& outline, const Placement& at) {
    // Must come first, since it undoes the old attachment using the body, trigger flag and object
    // that are replaced below. A body that loses a part this way stays out of the world until
    // flushBodies, so a flush has to follow.
    detach(r);
    if (!outline.sameAs(r.outline)) r.reportedBroken = false; // a new mesh may be broken anew
    const Collider& c = *r.collider;
    r.outline = outline;
    r.body = at.body;
    r.pose = at.pose;
    r.center = c.center();
    r.trigger = c.isTrigger();
    r.layer = c.object().layer();
    r.bit = LayerMask::of(r.layer);
    r.mask = interactionMask(r.layer);
    r.shape.reset();
    r.mesh.reset();
    BuiltShape built = buildShape(outline, at.pose.scale);
    // No shape with an empty error leaves the collider out without a message. The outline is
    // already stored, so the same one is not built again on each sync.
    if (!built.shape) {
        if (!built.error.empty()) reportBroken(r, built.error);
        return;
    }
    r.mesh = std::move(built.mesh);
    r.shape = std::move(built.shape);
    r.shape->setUserPointer(&r);
    attach(r);
}

void BulletScene::moveCollider(ColliderRecord& r, const ScenePose& pose, const glm::vec3& center) {
    r.pose = pose;
    r.center = center;
    if (r.object) {
        // Sleeping bodies are woken around the old place and again around the new one: a crate
        // must notice both a floor that leaves and a wall that arrives.
        if (!r.trigger) wakeBodiesNear(*r.object);
        r.object->setWorldTransform(r.shapeTransform());
        world_->updateSingleAabb(r.object.get());
        if (!r.trigger) wakeBodiesNear(*r.object);
        noteChanged(r);
    } else if (r.inCompound() && r.body->inWorld && r.childIndex >= 0) {
        // The last argument refreshes the compound's bounds. When the body is out of the world
        // this is skipped, because the pending rebuild reads the new pose from the record.
        r.body->compound->updateChildTransform(r.childIndex, r.shapeTransform(), true);
        r.body->body->activate(true);
    }
}

void BulletScene::attach(ColliderRecord& r) {
    if (!r.shape) return;
    if (!r.inCompound()) return addObject(r);
    // Sorting by serial makes the order of the compound's children independent of the order of
    // attaching: 5 arriving among 3 and 9 gives 3, 5, 9.
    auto& parts = r.body->parts;
    auto at =
        std::lower_bound(parts.begin(), parts.end(), r.serial,
                         [](const ColliderRecord* p, std::uint64_t serial) { return p->serial < serial; });
    parts.insert(at, &r);
    markDirty(*r.body);
}

void BulletScene::addObject(ColliderRecord& r) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(r.shapeTransform());
    // The tag says which record type the user pointer holds; recordOf checks it before casting.
    object->setUserIndex(TagCollider);
    object->setUserPointer(&r);
    // Asleep, so that Bullet leaves its box alone; moveCollider updates it.
    object->setActivationState(ISLAND_SLEEPING);
    r.object = std::move(object);
    // A trigger's mask is empty: it never pairs in the simulation, but queries still find it.
    world_->addCollisionObject(r.object.get(), static_cast<int>(r.bit),
                               r.trigger ? 0 : static_cast<int>(r.mask));
    // A trigger that belongs to a body is listed twice: riders_ is the list writeBack moves along
    // after the step.
    if (r.trigger) triggers_.push_back(&r);
    if (r.trigger && !r.isStatic()) riders_.push_back(&r); // its body changes only through detach
    if (!r.trigger) wakeBodiesNear(*r.object);
    noteChanged(r);
}

// Removes the collider in whichever form it has, as its own object or as a part. Bodies nearby are
// woken while the object still has its box, so that whatever slept on it can fall.
void BulletScene::detach(ColliderRecord& r) {
    if (r.object) {
        if (!r.trigger) wakeBodiesNear(*r.object);
        world_->removeCollisionObject(r.object.get());
        r.object.reset();
        if (r.trigger) {
            std::erase(triggers_, &r);
            std::erase(riders_, &r);
        }
        noteChanged(r);
    } else if (r.inCompound()) {
        std::erase(r.body->parts, &r);
        r.childIndex = -1;
        markDirty(*r.body);
    }
}

void BulletScene::reportBroken(ColliderRecord& r, const std::string& problem) {
    // One message per outline: rebuildCollider resets the flag when a different outline arrives.
    if (r.reportedBroken) return;
    r.reportedBroken = true;
    engine_.log().error("physics: " + r.collider->type().name + " on \"" + r.collider->object().path() +
                        "\": " + problem + "; it takes no part in physics until fixed");
}

void BulletScene::wakeBodiesNear(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == TagBody) o->activate(true);
            return true;
        }
    } waker;
    // The box is grown by 0.05 on each side so that a body resting with a small gap is found too.
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(low - slack, high + slack, waker);
}

// Bodies -----------------------------------------------------------------------------------------

void BulletScene::syncBody(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    float mass = std::max(rb.mass, Rigidbody::minMass);
    // Mass and kinematic state can change only while the body is out of the world, hence the
    // rebuild. The settings after it are applied in place, or by the rebuild if the body is
    // already out.
    if (rb.isKinematic != b.kinematic || mass != b.mass) {
        b.kinematic = rb.isKinematic;
        b.mass = mass;
        markDirty(b);
    }
    glm::vec3 factor = angularFactorOf(rb);
    if (rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.friction != b.friction || factor != b.angularFactor) {
        b.gravity = rb.useGravity;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.friction = rb.friction;
        b.angularFactor = factor;
        if (b.inWorld) applySettings(b);
    }
    if (b.moved) {
        b.moved = false;
        ScenePose pose = worldPose(rb.object());
        // writeBack's own node writes also mark the body as moved. Their pose equals b.pose, so
        // this comparison keeps them from counting as a teleport.
        if (pose != b.pose) setBodyPose(b, pose, !b.kinematic);
    }
    // A kinematic body gets its velocity from its change of pose, so velocities set on the
    // component are not read.
    if (b.kinematic) return;
    // b.velocity holds what writeBack last gave the component, so a difference means code has set
    // it. The body may be asleep and must wake for the new velocity to act.
    if (rb.velocity != b.velocity) {
        b.velocity = rb.velocity;
        b.body->setLinearVelocity(toBt(b.velocity));
        b.body->activate(true);
    }
    if (rb.angularVelocity != b.angularVelocity) {
        b.angularVelocity = rb.angularVelocity;
        b.body->setAngularVelocity(toBt(b.angularVelocity));
        b.body->activate(true);
    }
}

// Meaningful during writeBack alone, where outer bodies are handled first and their wrote flags
// are already settled.
bool BulletScene::movedAbove(const BodyRecord& b) const {
    for (const SceneObject* o = b.rigidbody->object().parent(); o && !o->isContainer(); o = o->parent())
        if (const BodyRecord* outer = bodyOn(*o); outer && outer->wrote) return true;
    return false;
}

void BulletScene::setBodyPose(BodyRecord& b, const ScenePose& pose, bool teleport) {
    btTransform transform = toBt(pose.position, pose.rotation);
    b.body->setWorldTransform(transform);
    // Remembered so that writeBack can tell whether the simulation has moved the body since.
    b.transform = transform;
    // A kinematic body keeps its previous pose as the interpolation pose, from which Bullet
    // derives its velocity for the solve.
    if (teleport) {
        b.body->setInterpolationWorldTransform(transform);
        b.body->activate(true);
    }
    b.pose = pose;
}

void BulletScene::applySettings(BodyRecord& b) {
    btRigidBody& body = *b.body;
    // Bullet multiplies this acceleration by the body's current mass, so the mass must be set
    // beforehand, as rebuildBody does.
    body.setGravity(b.gravity ? toBt(gravity_) : btVector3(0, 0, 0));
    body.setDamping(dampingOf(b.drag), dampingOf(b.angularDrag));
    body.setFriction(b.friction);
    body.setAngularFactor(toBt(b.angularFactor));
}

// Takes the body out of the world at once but leaves the rebuild to flushBodies, so several
// changed parts cost one rebuild. A removed body is ignored.
void BulletScene::markDirty(BodyRecord& b) {
    if (!b.alive) return;
    if (b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    if (!b.dirty) {
        b.dirty = true;
        dirtyBodies_.push_back(&b);
    }
}

void BulletScene::flushBodies() {
    for (BodyRecord* b : dirtyBodies_)
        if (b->alive && b->dirty) rebuildBody(*b);
    dirtyBodies_.clear();
}

void BulletScene::rebuildBody(BodyRecord& b) {
    b.dirty = false;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    // The filter bits are unions over the parts: layers 3 and 5 give 8 + 32 = 40. A body without
    // parts ends up with 0 for both and pairs with nothing.
    b.bit = 0;
    b.mask = 0;
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord& part = *b.parts[i];
        // Must match the child's position in the compound, since moveCollider updates the child by
        // this number.
        part.childIndex = static_cast<int>(i);
        compound->addChildShape(part.shapeTransform(), part.shape.get());
        b.bit |= part.bit;
        b.mask |= part.mask;
    }
    btRigidBody& body = *b.body;
    // The body switches to the new compound before the next line frees the old one.
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    // Kinematic and back, the way Bullet wants it: out of the world, flags and mass, back in.
    if (b.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 means immovable to Bullet, so contacts cannot push the body. It is also kept from
        // falling asleep, as its motion comes from the node rather than from forces.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // Without parts there is no shape to derive inertia from, so it stays zero and torques
        // have no effect.
        if (!b.parts.empty()) b.compound->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    world_->addRigidBody(&body, static_cast<int>(b.bit), static_cast<int>(b.mask));
    b.inWorld = true;
    applySettings(b);
    body.activate(true);
}

void BulletScene::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    // Bodies opt out of the world's gravity, so the new value has to be given to them one by one.
    // Those out of the world pick it up in rebuildBody.
    world_->setGravity(toBt(gravity));
    for (auto& b : bodies_)
        if (b->inWorld) applySettings(*b);
}

// The step ---------------------------------------------------------------------------------------

void BulletScene::syncBeforeStep() {
    // Noting moves sets the flags the next two loops read. Bodies come before colliders because
    // place uses the body's stored scale, and the flush comes last so that a body is rebuilt with
    // its parts up to date.
    noteMoves();
    for (auto& b : bodies_) syncBody(*b);
    for (ColliderRecord* r : movedColliders_) {
        r->moved = false;
        syncCollider(*r);
    }
    movedColliders_.clear();
    syncChangedFields();
    flushBodies();
}

void BulletScene::syncChangedFields() {
    // By index: a sync adds nothing, but the list is the setters' and stays theirs.
    for (std::size_t i = 0; i < fieldsChanged_.size(); ++i) {
        ColliderRecord& r = *fieldsChanged_[i];
        r.fieldsChanged = false;
        syncCollider(r);
    }
    fieldsChanged_.clear();
}

void BulletScene::simulate(double seconds) {
    // With 0 substeps Bullet advances by exactly this time in a single step, without accumulating
    // or interpolating.
    world_->stepSimulation(static_cast<btScalar>(seconds), 0);
}

void BulletScene::writeBack() {
    writeOrder_.clear();
    // Cleared for kinematic bodies as well, since movedAbove may look at them.
    for (auto& b : bodies_) b->wrote = false;
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic) writeOrder_.emplace_back(depthOf(b->rigidbody->object()), b.get());
    // Outer bodies first, so an inner one's world pose is not moved after it is written.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
        // Serials settle ties, because std::sort does not keep equal entries in order.
        return x.first != y.first ? x.first < y.first : x.second->serial < y.second->serial;
    });
    for (auto& [depth, b] : writeOrder_) {
        const btTransform& t = b->body->getWorldTransform();
        // A body that did not move (asleep, or resting) below nothing that moved keeps its node
        // as it is: writing the same pose would only note the node as changed.
        b->wrote = !(t == b->transform) || movedAbove(*b);
        // An inner body that stayed still is written all the same when an outer one moved: its
        // node was carried along by the parent and has to return to the simulated pose.
        if (!b->wrote) continue;
        b->transform = t;
        b->rigidbody->node().setPositionAndRotation(toGlm(t.getOrigin()), toGlm(t.getRotation()));
    }
    // Read back from the nodes instead of Bullet, so that rounding is included. The next sync
    // computes the same pose and sees no change.
    for (auto& [depth, b] : writeOrder_)
        if (b->wrote) b->pose = worldPose(b->rigidbody->object());
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        // Component and record receive the same value, which is the baseline for the comparison in
        // syncBody. Kinematic bodies are included, so code can read their derived velocity.
        b->velocity = toGlm(b->body->getLinearVelocity());
        b->angularVelocity = toGlm(b->body->getAngularVelocity());
        b->rigidbody->velocity = b->velocity;
        b->rigidbody->angularVelocity = b->angularVelocity;
    }
    // Without a dynamic body in the world no node was moved here, and the riders still stand where
    // the sync put them.
    if (writeOrder_.empty()) return;
    // Triggers riding on bodies follow them now, so that this step's overlaps are exact.
    for (ColliderRecord* r : riders_) {
        Placement at = place(*r->collider, false, true);
        if (at.pose != r->pose) moveCollider(*r, at.pose, r->center);
    }
}

// Filters ----------------------------------------------------------------------------------------

void BulletScene::setCollisionMatrix(std::array<std::uint32_t, 32> matrix) {
    // Taken literally, an all-zero matrix would let nothing touch. A single nonzero row is enough
    // for the matrix to be used as given.
    if (std::all_of(matrix.begin(), matrix.end(), [](std::uint32_t row) { return row == 0; }))
        matrix.fill(~0u);
    if (matrix == matrix_) return;
    matrix_ = matrix;
    allChanged_ = true;
    for (auto& r : colliders_) {
        r->mask = interactionMask(r->layer);
        if (r->object) {
            // Bullet copies group and mask when an object is added, so new values need a removal
            // and a new add. Bodies collect theirs from the parts in the rebuild.
            world_->removeCollisionObject(r->object.get());
            world_->addCollisionObject(r->object.get(), static_cast<int>(r->bit),
                                       r->trigger ? 0 : static_cast<int>(r->mask));
        } else if (r->inCompound()) {
            markDirty(*r->body);
        }
    }
    flushBodies();
}

// Both rows must agree: if row 2 has bit 5 but row 5 lacks bit 2, the layers do not interact.
bool BulletScene::layersInteract(int layerA, int layerB) const {
    return (interactionMask(layerA) & LayerMask::of(layerB)) &&
           (interactionMask(layerB) & LayerMask::of(layerA));
}

// A layer outside 0..31 gets an empty mask instead of an out-of-range read.
std::uint32_t BulletScene::interactionMask(int layer) const {
    return layer >= 0 && layer < 32 ? matrix_[static_cast<std::size_t>(layer)] : 0u;
}

// The exact rule for two colliders. After the layers, it refuses two parts of one body and two
// bodiless colliders on one object, then consults the ignore list. One list is enough, since
// ignoreCollision fills both.
bool BulletScene::interacts(const ColliderRecord& a, const ColliderRecord& b) const {
    if (!(a.bit & b.mask) || !(b.bit & a.mask)) return false;
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body && a.owner == b.owner) return false;
    const auto& ignored = a.collider->ignored_;
    return ignored.empty() ||
           std::find(ignored.begin(), ignored.end(), b.collider->handle()) == ignored.end();
}

void BulletScene::refreshPair(const Collider& a, const Collider& b) {
    for (const Collider* c : {&a, &b}) {
        ColliderRecord* r = c->record_;
        if (!r) continue;
        btCollisionObject* object = r->object.get();
        // A part has no object of its own, so its whole body is refreshed, which also retests the
        // body's other pairs.
        if (!object && r->inCompound() && r->body->inWorld) object = r->body->body.get();
        if (!object || !object->getBroadphaseHandle()) continue;
        if (r->object) noteChanged(*r); // cached trigger overlaps of this pair are tested again
        // The pair itself remains, but its cached algorithm and contacts are dropped, so
        // partsMayTouch is asked anew in the next step.
        world_->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_.get());
        // Without waking, a crate asleep on a floor it now ignores would stay hanging there.
        if (object->getUserIndex() == TagBody)
            object->activate(true);
        else
            wakeBodiesNear(*object);
    }
}

// Leads from a Bullet object back to a collider. For a body the child index picks the part; an
// index of -1 or past the last child names none and gives null.
ColliderRecord* BulletScene::recordOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == TagCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != TagBody) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= body->compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderRecord*>(body->compound->getChildShape(childIndex)->getUserPointer());
}

} // namespace qf::detail
