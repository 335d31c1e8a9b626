/*
 * Works out which colliders touch or overlap, compares that with the step before, and calls
 * component hooks for what began, stayed or ended. collect builds two sorted pair lists: trigger
 * overlaps, from cached overlaps with static colliders plus fresh tests of moving objects, and
 * collisions, read from Bullet's contact manifolds. compare turns the differences into events,
 * which deliver then sends, so collect must run first. colliderGone ends a removed collider's
 * announced pairs at once. Hooks may remove colliders in the middle of the calls, so drops_ counts
 * removals and tells when a pair must be looked up again.
 */
#include "platform/physics/detail/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletScene.h"

#include <algorithm>
#include <iterator>

namespace qf::detail {

namespace {

using Pair = ContactTracker::Pair;

/// Metres: a trigger overlaps what reaches deeper into it than this, so faces that merely touch
/// (a trigger zone flush with the floor) do not count.
constexpr float overlapDepth = 1e-4f;

// The one order that sorting, merging, find and walk all rely on. It compares serials rather than
// addresses, so the order of events does not depend on where records lie in memory.
bool comesBefore(const Pair& x, const Pair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
}

// Point, normal and announced are left out on purpose: a contact that slid along a surface is
// still the same pair.
bool samePair(const Pair& x, const Pair& y) {
    return x.a == y.a && x.b == y.b;
}

bool involves(const Pair& pair, const ColliderRecord& record) {
    return pair.a == &record || pair.b == &record;
}

/// The pair of two colliders, older first; `normal` points from y toward x.
Pair ordered(ColliderRecord* x, ColliderRecord* y, glm::vec3 point, glm::vec3 normal) {
    // The stored normal points from b toward a in both cases. With serials x = 7 and y = 3 the
    // result is a = y, b = x, and the normal is flipped to match.
    if (x->serial < y->serial) return {x, y, x->serial, y->serial, false, point, normal};
    return {y, x, y->serial, x->serial, false, point, -normal};
}

// Where one pair was found several times, which copy survives is unspecified, because std::sort is
// not stable; for collisions that decides the point and normal reported.
void sortUnique(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(), comesBefore);
    pairs.erase(std::unique(pairs.begin(), pairs.end(), samePair), pairs.end());
}

/// More static colliders changed than this in one step: every trigger is tested afresh.
constexpr std::size_t retestLimit = 32;
/// Up to this many triggers, a mover's box is compared with each trigger's rather than looked up
/// in the broadphase tree, which would walk past every static collider's box too.
constexpr std::size_t scanLimit = 64;

/// Exact overlaps of one trigger with what it interacts with: static colliders only, or anything.
class TriggerProbe final : public btCollisionWorld::ContactResultCallback {
public:
    // Statics fills the overlaps cached on a trigger; Anything is for movers, which are tested
    // anew in each collect.
    enum class Reach { Statics, Anything };

    TriggerProbe(const BulletScene& scene, ColliderRecord& self, Reach reach,
                 std::vector<ColliderRecord*>& out)
        : scene_(scene), self_(self), reach_(reach), out_(out) {}

    // Replaces Bullet's own group and mask check. A body is only judged as a whole here, by its
    // combined bit and mask and by not being the trigger's own body; addSingleResult then checks
    // the exact part that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_.object.get()) return false;
        if (object->getUserIndex() == TagCollider) {
            auto* other = static_cast<const ColliderRecord*>(object->getUserPointer());
            return (reach_ == Reach::Anything || other->isStatic()) && scene_.interacts(self_, *other);
        }
        if (object->getUserIndex() != TagBody || reach_ == Reach::Statics) return false;
        auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        return body != self_.body && (self_.bit & body->mask) && (body->bit & self_.mask);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Bullet gives penetration as a negative distance. At -0.00005 the point is too shallow
        // and is dropped; at -0.002 it counts.
        if (point.getDistance() > -overlapDepth) return 0;
        // The trigger may come as either side of the result, so the other object and its child
        // index must be taken from the same, opposite side.
        bool selfFirst = first->getCollisionObject() == self_.object.get();
        const btCollisionObject* other = (selfFirst ? second : first)->getCollisionObject();
        ColliderRecord* record = scene_.recordOf(other, selfFirst ? secondIndex : firstIndex);
        if (!record || record == &self_ || !scene_.interacts(self_, *record)) return 0;
        // Only drops repeats that arrive in a row. A collider may still be listed twice if others
        // came between, which sortUnique settles once pairs are made.
        if (out_.empty() || out_.back() != record) out_.push_back(record);
        return 0;
    }

private:
    const BulletScene& scene_;
    ColliderRecord& self_;
    Reach reach_;
    std::vector<ColliderRecord*>& out_;
};

/// Gathers the triggers whose boxes touch a box, other than `self`.
class NearTriggers final : public btBroadphaseAabbCallback {
public:
    NearTriggers(const btCollisionObject& self, std::vector<ColliderRecord*>& out) : self_(self), out_(out) {}

    // Returning true keeps the tree walk going; the aim is to gather them all, not to stop at the
    // first hit.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &self_ || object->getUserIndex() != TagCollider) return true;
        auto* record = static_cast<ColliderRecord*>(object->getUserPointer());
        // Solid colliders with an object of their own carry the same tag, so the tag alone does
        // not prove a trigger.
        if (record->trigger) out_.push_back(record);
        return true;
    }

private:
    const btCollisionObject& self_;
    std::vector<ColliderRecord*>& out_;
};

// Compares the boxes held by the broadphase; an object without a proxy there touches nothing.
bool boxesTouch(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    return pa && pb && TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

/// Calls `hook` on every component of `object` whose type overrides it (`bit`): for the others
/// the call would do nothing. The list may grow during the calls.
template <class Hook>
void callComponents(SceneObject& object, unsigned bit, Hook&& hook) {
    // Index and size are read anew on each turn, because a hook that adds a component may
    // reallocate the list and would invalidate iterators.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.hooks() & bit) hook(c);
    }
}

unsigned hookBitOf(ContactTracker::Kind kind) {
    switch (kind) {
    case ContactTracker::Kind::Enter:
        return HookTriggerEnter;
    case ContactTracker::Kind::Stay:
        return HookTriggerStay;
    case ContactTracker::Kind::Exit:
        return HookTriggerExit;
    case ContactTracker::Kind::Begin:
        return HookCollisionBegin;
    case ContactTracker::Kind::End:
        return HookCollisionEnd;
    }
    return 0;
}

// Null for a collider without a body and also for one whose body was already removed, so hooks are
// not handed a dead body.
Rigidbody* bodyOf(const ColliderRecord& record) {
    return record.body && record.body->alive ? record.body->rigidbody : nullptr;
}

} // namespace

// Finding pairs ----------------------------------------------------------------------------------

void ContactTracker::collect() {
    // Last step's lists become the previous ones, and the older buffers are reused after clearing.
    // The announced flags travel along, and compare needs them.
    previousTriggers_.swap(triggers_);
    previousCollisions_.swap(collisions_);
    triggers_.clear();
    collisions_.clear();
    collectTriggers(); // sorted already
    collectCollisions();
    sortUnique(collisions_);
    events_.clear();
    // Trigger events are queued before collision events. Collisions have no stay event, hence the
    // false.
    compare(triggers_, previousTriggers_, Kind::Enter, true, Kind::Exit);
    compare(collisions_, previousCollisions_, Kind::Begin, false, Kind::End);
}

// Splits the work by what can change: overlaps with static colliders are cached per trigger and
// retested only on a change, while bodies and riding triggers are tested each time.
void ContactTracker::collectTriggers() {
    bool all = false;
    scene_.takeChanged(changed_, all);
    // With 32 changed colliders each trigger still retests just those; with 33 the cached lists
    // are rebuilt from nothing.
    all = all || changed_.size() > retestLimit;
    bool cachesChanged = all || !changed_.empty() || staticPairsStale_;
    for (ColliderRecord* record : scene_.triggers()) {
        ColliderRecord& trigger = *record;
        if (all || !trigger.staticOverlapsKnown) {
            testAgainstStatics(trigger);
            cachesChanged = true;
        } else if (!changed_.empty()) {
            retestChanged(trigger);
        }
    }
    // The cached pairs, sorted once for as long as no cache changes.
    if (cachesChanged) {
        // Two triggers may each list the other. ordered gives both entries the same key, so
        // sortUnique leaves one pair.
        staticPairs_.clear();
        for (ColliderRecord* trigger : scene_.triggers())
            for (ColliderRecord* other : trigger->staticOverlaps)
                staticPairs_.push_back(ordered(trigger, other, {}, {}));
        sortUnique(staticPairs_);
        staticPairsStale_ = false;
    }
    moverPairs_.clear();
    gatherTriggerBoxes();
    // Bodies outside the world have no broadphase proxy for the probe to read, and bodies without
    // parts have nothing to overlap.
    for (const auto& body : scene_.bodies())
        if (body->inWorld && !body->parts.empty()) testMover(*body->body);
    for (ColliderRecord* trigger : scene_.riders()) testMover(*trigger->object);
    sortUnique(moverPairs_);
    // A riding trigger's pair with a static trigger is in both lists.
    std::merge(staticPairs_.begin(), staticPairs_.end(), moverPairs_.begin(), moverPairs_.end(),
               std::back_inserter(triggers_), comesBefore);
    // The merge puts equal pairs side by side, so one pass removes them and the result stays
    // sorted for compare and find.
    triggers_.erase(std::unique(triggers_.begin(), triggers_.end(), samePair), triggers_.end());
}

// The probe only appends, so the old list must be emptied first. Setting the known flag lets later
// steps get by with retestChanged.
void ContactTracker::testAgainstStatics(ColliderRecord& trigger) {
    trigger.staticOverlaps.clear();
    TriggerProbe probe(scene_, trigger, TriggerProbe::Reach::Statics, trigger.staticOverlaps);
    scene_.world().contactTest(trigger.object.get(), probe);
    trigger.staticOverlapsKnown = true;
}

// Updates the cached list in place: each changed collider is taken out, then put back by the probe
// if it still overlaps. Entries for unchanged colliders stay as they are.
void ContactTracker::retestChanged(ColliderRecord& trigger) {
    TriggerProbe probe(scene_, trigger, TriggerProbe::Reach::Statics, trigger.staticOverlaps);
    for (ColliderRecord* other : changed_) {
        if (other == &trigger) continue;
        std::erase(trigger.staticOverlaps, other);
        // The cheap tests come first. boxesTouch also establishes that the other object has a
        // broadphase handle, which the next check dereferences.
        if (!other->object || !other->isStatic() || !boxesTouch(*trigger.object, *other->object)) continue;
        // contactPairTest does not ask needsCollision by itself, so without this call layers and
        // ignored pairs would be tested for nothing.
        if (probe.needsCollision(other->object->getBroadphaseHandle()))
            scene_.world().contactPairTest(trigger.object.get(), other->object.get(), probe);
    }
}

void ContactTracker::gatherTriggerBoxes() {
    triggerBoxes_.clear();
    // Must use the same limit as testMover: above it the list stays empty and the tree is searched
    // instead.
    if (scene_.triggers().size() > scanLimit) return;
    // Once per step, so that each mover scans one flat list rather than every trigger's objects.
    for (ColliderRecord* trigger : scene_.triggers())
        if (const btBroadphaseProxy* box = trigger->object->getBroadphaseHandle())
            triggerBoxes_.push_back({box->m_aabbMin, box->m_aabbMax, trigger});
}

// Takes a body or a riding trigger, finds triggers whose boxes meet its box, then tests each
// exactly. The mover's box is computed from its current transform, not read from the broadphase.
void ContactTracker::testMover(btCollisionObject& mover) {
    btVector3 low, high;
    mover.getCollisionShape()->getAabb(mover.getWorldTransform(), low, high);
    near_.clear();
    if (scene_.triggers().size() <= scanLimit) {
        for (const TriggerBox& box : triggerBoxes_)
            if (TestAabbAgainstAabb2(low, high, box.low, box.high) && box.trigger->object.get() != &mover)
                near_.push_back(box.trigger);
    } else {
        NearTriggers gather(mover, near_);
        scene_.world().getBroadphase()->aabbTest(low, high, gather);
    }
    for (ColliderRecord* trigger : near_) {
        found_.clear();
        TriggerProbe probe(scene_, *trigger, TriggerProbe::Reach::Anything, found_);
        if (!probe.needsCollision(mover.getBroadphaseHandle())) continue;
        scene_.world().contactPairTest(trigger->object.get(), &mover, probe);
        // The probe names colliders, not bodies, so a body with two parts inside a trigger gives
        // two pairs.
        for (ColliderRecord* other : found_) moverPairs_.push_back(ordered(trigger, other, {}, {}));
    }
}

// Unlike trigger overlaps, no minimum depth is asked: a manifold with at least one point counts,
// even if that point's distance is positive.
void ContactTracker::collectCollisions() {
    btDispatcher& dispatcher = *scene_.world().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        int count = manifold.getNumContacts();
        if (count == 0) continue;
        // Smallest distance means deepest. With distances 0.002, -0.03 and -0.01 the second point
        // is chosen to stand for the whole manifold.
        int deepest = 0;
        for (int j = 1; j < count; ++j)
            if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(deepest).getDistance())
                deepest = j;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // Each part of a compound has its own manifolds, so one point names the parts of all.
        ColliderRecord* a = scene_.recordOf(manifold.getBody0(), point.m_index0);
        ColliderRecord* b = scene_.recordOf(manifold.getBody1(), point.m_index1);
        // recordOf may find no collider for an object, and triggers are left to collectTriggers.
        if (!a || !b || a == b || a->trigger || b->trigger) continue;
        glm::vec3 where = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
        collisions_.push_back(ordered(a, b, where, toGlm(point.m_normalWorldOnB))); // B toward A
    }
}

// Copies announced from old pairs to matching new ones and queues starts, then stays, then ends.
// With before {1-2, 1-5} and now {1-2, 3-4}, the events are start 3-4, stay 1-2 (if stays is set),
// end 1-5. A pair whose start was never announced gets neither a stay nor an end.
void ContactTracker::compare(std::vector<Pair>& now, const std::vector<Pair>& before, Kind start, bool stays,
                             Kind end) {
    // The usual step: the same pairs as before, all of them staying.
    if (now.size() == before.size() && std::equal(now.begin(), now.end(), before.begin(), samePair)) {
        for (std::size_t i = 0; i < now.size(); ++i) now[i].announced = before[i].announced;
        if (stays)
            for (const Pair& p : now)
                if (p.announced) events_.push_back({Kind::Stay, p});
        return;
    }
    // Both lists are sorted: one walk per kind, so that each event is copied once and in order.
    walk(now, before, [&](Pair* fresh, const Pair* old) {
        if (fresh && old) fresh->announced = old->announced;
        if (fresh && !old) events_.push_back({start, *fresh});
    });
    if (stays)
        walk(now, before, [&](Pair* fresh, const Pair* old) {
            if (fresh && old && fresh->announced) events_.push_back({Kind::Stay, *fresh});
        });
    walk(now, before, [&](Pair* fresh, const Pair* old) {
        if (!fresh && old->announced) events_.push_back({end, *old});
    });
}

// Steps through two sorted lists without duplicates, passing both pointers for a shared pair and
// null for the side that lacks it. The size checks come before the comparisons so that an
// exhausted list is not indexed.
template <class Visit>
void ContactTracker::walk(std::vector<Pair>& now, const std::vector<Pair>& before, Visit&& visit) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && comesBefore(now[i], before[j]))) {
            visit(&now[i++], nullptr);
        } else if (i == now.size() || comesBefore(before[j], now[i])) {
            visit(nullptr, &before[j++]);
        } else {
            visit(&now[i++], &before[j++]);
        }
    }
}

// The returned pointer is good only until the list changes, so it must not be used after a hook
// has run.
Pair* ContactTracker::find(std::vector<Pair>& pairs, const Pair& pair) {
    auto at = std::lower_bound(pairs.begin(), pairs.end(), pair, comesBefore);
    return at != pairs.end() && samePair(*at, pair) ? &*at : nullptr;
}

// Calls ------------------------------------------------------------------------------------------

void ContactTracker::deliver() {
    // While drops_ keeps this value, no pair has left the live sets, so stay events can skip the
    // search.
    dropsBefore_ = drops_;
    delivering_.clear();
    // The events are moved out before any hook runs, so the loop does not walk events_ itself.
    delivering_.swap(events_);
    for (const Event& e : delivering_) {
        // An earlier call may have taken a collider out: its pairs are gone from the live sets,
        // and their exits were made then. Pairs that came apart this step are always told.
        if (e.kind == Kind::Stay && drops_ == dropsBefore_) {
            call(e.kind, e.pair, *e.pair.a, &triggers_); // announced already, and nothing left
        } else if (e.kind == Kind::Enter || e.kind == Kind::Stay || e.kind == Kind::Begin) {
            std::vector<Pair>& set = e.kind == Kind::Begin ? collisions_ : triggers_;
            Pair* live = find(set, e.pair);
            if (!live) continue;
            // Set before the call: if the hook removes one of the colliders, colliderGone must
            // find the pair announced in order to send its end.
            live->announced = true;
            call(e.kind, e.pair, *e.pair.a, &set);
        } else {
            // Ended pairs are no longer in the live sets, so there is nothing to look up and both
            // sides are told.
            call(e.kind, e.pair, *e.pair.a);
        }
    }
    delivering_.clear();
}

// Tells the partners of a collider being removed. Only announced pairs are ended, so nobody hears
// an exit without an enter.
void ContactTracker::colliderGone(ColliderRecord& record) {
    std::vector<Event> ending; // local: the calls below may take more colliders out
    for (const Pair& p : triggers_)
        if (p.announced && involves(p, record)) ending.push_back({Kind::Exit, p});
    for (const Pair& p : collisions_)
        if (p.announced && involves(p, record)) ending.push_back({Kind::End, p});
    // Must come before the calls. If the hook for A-B removes B as well, the nested colliderGone
    // no longer finds A-B and does not end it twice.
    drop(record);
    // The collider that remains is told first, then the one that is going.
    for (const Event& e : ending) call(e.kind, e.pair, e.pair.a == &record ? *e.pair.b : *e.pair.a);
}

// Erasing keeps the rest in order, so find still works on the lists. The previous lists need no
// cleaning, since collect replaces them before reading.
void ContactTracker::drop(const ColliderRecord& record) {
    ++drops_;
    staticPairsStale_ = true;
    std::erase_if(triggers_, [&](const Pair& p) { return involves(p, record); });
    std::erase_if(collisions_, [&](const Pair& p) { return involves(p, record); });
    for (ColliderRecord* trigger : scene_.triggers()) std::erase(trigger->staticOverlaps, &record);
}

// Tells both sides, starting with `first`. Each side gets the normal pointing from the other
// collider toward itself, which is why the sign flips between the two calls.
void ContactTracker::call(Kind kind, const Pair& pair, const ColliderRecord& first, std::vector<Pair>* live) {
    bool aFirst = &first == pair.a;
    const ColliderRecord& one = aFirst ? *pair.a : *pair.b;
    const ColliderRecord& two = aFirst ? *pair.b : *pair.a;
    std::uint64_t drops = drops_;
    callSide(kind, one, two, pair, aFirst ? pair.normal : -pair.normal);
    // If the first side's hook removed a collider, this pair may already have been ended by
    // colliderGone; telling the second side now would give it an enter after its exit. Ends pass
    // no list and are not cut short.
    if (live && drops_ != drops && !find(*live, pair)) return;
    callSide(kind, two, one, pair, aFirst ? -pair.normal : pair.normal);
}

void ContactTracker::callSide(Kind kind, const ColliderRecord& self, const ColliderRecord& other,
                              const Pair& pair, const glm::vec3& normal) {
    SceneObject& own = *self.owner;
    Rigidbody* body = bodyOf(self);
    // Set only when the body sits on another object than the collider, so that components on a
    // shared object are not called twice.
    SceneObject* bodyObject = body && &body->object() != &own ? &body->object() : nullptr;
    const unsigned bit = hookBitOf(kind);
    // Most pairs have nobody listening on one side (a wall hears no stays).
    if (!(own.componentHooks() & bit) && !(bodyObject && (bodyObject->componentHooks() & bit))) return;
    Collider& otherCollider = *other.collider;
    Contact contact;
    // Trigger hooks receive just the other collider, so the contact is filled in for collisions
    // alone. For an end, point and normal are the last ones recorded while the pair still touched.
    if (kind == Kind::Begin || kind == Kind::End) {
        Rigidbody* otherBody = bodyOf(other);
        contact.collider = &otherCollider;
        contact.object = &otherCollider.object();
        contact.body = otherBody;
        contact.ownCollider = self.collider;
        // Read at the time of the call, so a velocity changed by an earlier hook shows here; a
        // side without a live body counts as standing still.
        contact.velocity = body ? body->velocity : glm::vec3(0.0f);
        contact.otherVelocity = otherBody ? otherBody->velocity : glm::vec3(0.0f);
        contact.point = pair.point;
        contact.normal = normal;
    }
    auto hook = [&](Component& c) {
        switch (kind) {
        case Kind::Enter:
            return c.onTriggerEnter(otherCollider);
        case Kind::Stay:
            return c.onTriggerStay(otherCollider);
        case Kind::Exit:
            return c.onTriggerExit(otherCollider);
        case Kind::Begin:
            return c.onCollisionBegin(contact);
        case Kind::End:
            return c.onCollisionEnd(contact);
        }
    };
    // The collider's own object hears first, then the object that carries its body.
    callComponents(own, bit, hook);
    if (bodyObject) callComponents(*bodyObject, bit, hook);
}

} // namespace qf::detail
