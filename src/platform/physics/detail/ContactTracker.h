#pragma once
// ContactTracker: finds each step's trigger overlaps and solid touches (the solver's contact
// manifolds), compares them with the previous step's, and delivers enter, stay, exit, begin and end
// calls: each kind in turn, pairs in creation order of their colliders. A collider that leaves the
// world ends its contacts at once (colliderGone).
//
// Trigger overlaps are exact tests, but a trigger and a static collider that both stayed where
// they were are not tested again: each trigger keeps the static colliders it overlapped, and only
// the pairs where a side was added, moved, rebuilt or removed since (BulletScene::takeChanged) are
// tested anew. Pairs with bodies, and with triggers riding on bodies, are tested every step.
// Included by the physics .cpp files only.

#include "platform/physics/detail/PhysicsRecords.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace qf::detail {

class BulletScene;

class ContactTracker {
public:
    explicit ContactTracker(BulletScene& scene) : scene_(scene) {}

    /// After a step: this step's pairs and the calls they make.
    void collect();
    /// Delivers what collect found. Calls may change the scene; each is checked before it is made.
    void deliver();
    /// A collider left the world: exit and end calls for the contacts it had, now.
    void colliderGone(ColliderRecord& record);
    /// A collider is being deleted: its contacts are dropped without calls.
    void drop(const ColliderRecord& record);

    /// A pair of colliders, older one first.
    struct Pair {
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        std::uint64_t serialA = 0; ///< the sides' creation order, kept here for sorting
        std::uint64_t serialB = 0;
        bool announced = false; ///< its enter or begin call was made
        glm::vec3 point{0.0f};  ///< world, deepest point of a touch
        glm::vec3 normal{0.0f}; ///< from b toward a
    };
    enum class Kind { Enter, Stay, Exit, Begin, End };
    struct Event {
        Kind kind = Kind::Enter;
        Pair pair;
    };

private:
    void collectTriggers();
    /// Tests the trigger against every static collider it interacts with, into its cache.
    void testAgainstStatics(ColliderRecord& trigger);
    /// Brings the trigger's cache up to date with the static colliders that changed.
    void retestChanged(ColliderRecord& trigger);
    /// The pairs of every trigger with a collider that moves with a body: `mover` is a body's
    /// Bullet object or a riding trigger's.
    void testMover(btCollisionObject& mover);
    void gatherTriggerBoxes();
    void collectCollisions();
    void compare(std::vector<Pair>& now, const std::vector<Pair>& before, Kind start, bool stays, Kind end);
    /// Visits the two sorted lists side by side: (now, none), (none, before) or (now, before).
    template <class Visit>
    static void walk(std::vector<Pair>& now, const std::vector<Pair>& before, Visit&& visit);
    static Pair* find(std::vector<Pair>& pairs, const Pair& pair);
    /// Calls both sides of a pair, `first` side first. With `live`, the second side is called only
    /// while the pair is still there (the first side's calls may have ended it).
    void call(Kind kind, const Pair& pair, const ColliderRecord& first, std::vector<Pair>* live = nullptr);
    void callSide(Kind kind, const ColliderRecord& self, const ColliderRecord& other, const Pair& pair,
                  const glm::vec3& normal);

    BulletScene& scene_;
    std::vector<Pair> triggers_;   ///< overlapping now
    std::vector<Pair> collisions_; ///< touching now
    std::vector<Pair> previousTriggers_;
    std::vector<Pair> previousCollisions_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    std::vector<ColliderRecord*> changed_; ///< scratch: static colliders changed since the last step
    std::vector<ColliderRecord*> near_;    ///< scratch: triggers whose boxes a mover's box touches
    std::vector<ColliderRecord*> found_;   ///< scratch: what one trigger overlaps of a mover
    struct TriggerBox {
        btVector3 low;
        btVector3 high;
        ColliderRecord* trigger = nullptr;
    };
    std::vector<TriggerBox> triggerBoxes_; ///< scratch: this step's trigger boxes, for the movers
    std::vector<Pair> staticPairs_;        ///< every trigger's cached pairs, sorted
    bool staticPairsStale_ = true;         ///< a cache lost a collider since staticPairs_ was made
    std::vector<Pair> moverPairs_;         ///< scratch: this step's pairs with movers
    /// Colliders dropped so far: while it stands still during a delivery, every pair found is still
    /// live, and no lookup is needed to tell.
    std::uint64_t drops_ = 0;
    std::uint64_t dropsBefore_ = 0;
};

} // namespace qf::detail
