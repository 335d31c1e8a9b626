// The NPC agent's calm routines: the patrol along its waypoints and standing watch at its post
// (or following the player), both stepping every 0.3 s, running the senses and the registry's
// search, and handing over to the chase; and the two that run beside them for the NPC's whole
// life, footsteps and the model's yaw.
#include "npc/AI.h"

#include "npc/NpcRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace qf {

namespace {

constexpr float hurtAlertTime = 6.0f;   ///< s after a hit in which his senses reach farther
constexpr float hurtRangeFactor = 6.0f; ///< how much farther
constexpr float keepRunningFor = 2.0f;  ///< s a follower keeps running after it last had to
constexpr float yawDegreesPerSecond = 180.0f;

// Compares node identity, not position, and returns the first match, so a waypoint listed twice
// resolves to its earlier place. The result is -1 when the group does not hold it.
int indexOf(const WaypointGroup& group, const Node* waypoint) {
    const auto& list = group.waypoints;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == waypoint) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Walks the list back and forth, with countBackwards remembering the direction between calls. Four
// waypoints give 0, 1, 2, 3, 2, 1, 0, 1. It reads waypointGroup without a test, so the caller must
// have checked it, as Patrol does.
Node* AI::PickNextWaypoint(int index) {
    const auto& list = waypointGroup->waypoints;
    const int n = static_cast<int>(list.size());
    int next;
    if (!countBackwards) {
        if (index >= n - 1) {
            countBackwards = true;
            next = index - 1;
        } else {
            next = index + 1;
        }
    } else if (index <= 0) {
        countBackwards = false;
        next = 1;
    } else {
        next = index - 1;
    }
    // With a single waypoint the turn at the end gives -1, and an empty list also falls outside
    // the range. Null then comes back, and Patrol goes over to StandWatch on its next step.
    return next >= 0 && next < n ? list[static_cast<std::size_t>(next)].get() : nullptr;
}

// One step of sensing, shared by Patrol and StandWatch. It returns the handle of the chase it
// started, or an empty one whose generation is 0 when there is nothing to chase.
RoutineHandle AI::watchStep() {
    const float t = now();
    // Set before the senses and the search run, because both use it. With an attackRange of 20, an
    // NPC hit less than 6 s ago senses out to 120.
    attackRangeAmt = t < attackedTime + hurtAlertTime ? attackRange * hurtRangeFactor : attackRange;
    passThroughPlayer();
    CanSeeTarget();
    if ((target.get() && targetVisible) || heardPlayer || heardTarget) {
        noteDetection();
        return start("AttackTarget", AttackTarget());
    }
    // The search comes after CanSeeTarget, so a target it sets is first examined on the next step.
    if (NpcRegistry* registry = NPCRegistryComponent.get())
        registry->FindClosestTarget(object(), *this, node().position(), attackRangeAmt, factionNum);
    return {};
}

// Works once: collisionState is set only after the pairs have been ignored, so until the player is
// active and has a capsule each step tries again. Colliders added to the list after that are not
// covered.
void AI::passThroughPlayer() {
    if (collisionState) return;
    const SceneObject* player = playerObj.get();
    const PlayerBodyController* body = FPSWalker.get();
    CapsuleCollider* capsule = body ? body->capsule.get() : nullptr;
    if (!player || !player->activeInHierarchy() || !capsule) return;
    auto& physics = engine().service<PhysicsWorld>();
    for (const Ref<Collider>& own : colliders) {
        if (Collider* c = own.get()) physics.ignoreCollision(*c, *capsule);
    }
    collisionState = true;
}

// SetSpeed(0) also makes stepInterval negative, which silences the footsteps and turns the model
// back towards idleYaw.
void AI::stand() {
    speedAmt = 0.0f;
    if (NavAgent* navAgent = agent.get()) navAgent->stop();
    SetSpeed(0.0f);
    if (attackFinished && attackTime < now()) setAnimState(0);
}

void AI::followPlayerMove() {
    const Node* player = playerTransform.get();
    if (!player) return;
    const float dp = glm::distance(player->position(), node().position());
    if (dp <= pickNextDestDist) {
        stand();
        return;
    }
    // The speed has to be chosen first, since TravelToPoint hands speedAmt to the agent.
    chooseFollowSpeed(dp);
    TravelToPoint(player->position());
}

// Keeps a follower from flickering between gaits near the limit. With pickNextDestDist at 3, he
// runs beyond 6 m; at 5 m speedAmt is left alone until 2 s have passed since he was last beyond 6
// m, and then he walks.
void AI::chooseFollowSpeed(float playerDistance) {
    const float t = now();
    if (playerDistance > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = t;
    } else if (lastRunTime + keepRunningFor < t) {
        speedAmt = walkSpeed;
    }
}

// Each way out hands over to another behaviour, SpawnNPC or StandWatch, so the NPC is not left
// without one. The group and the waypoint are read afresh on each step because either may change
// during a wait.
Routine AI::Patrol() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        const WaypointGroup* group = waypointGroup.get();
        const Node* waypoint = curWayPoint.get();
        // A missing group, a missing waypoint and a waypoint outside the group all end up as -1,
        // and he stands watch instead.
        const int i = group && waypoint ? indexOf(*group, waypoint) : -1;
        if (i < 0) {
            start("StandWatch", StandWatch());
            co_return;
        }
        const glm::vec3 w = waypoint->position();
        const float d = glm::distance(w, node().position());
        const int count = static_cast<int>(group->waypoints.size());
        const bool arrived = d < pickNextDestDist;
        // The patrol ends here for a one-way route at its last waypoint, or for a route of one.
        // Until he is within reach, the step carries on below and keeps walking him there.
        if ((patrolOnce && i == count - 1) || count == 1) {
            if (arrived) {
                speedAmt = 0.0f;
                // StandWatch returns to startPosition, so without this he would walk back to his
                // old post.
                startPosition = w;
                start("StandWatch", StandWatch());
                co_return;
            }
        } else if (arrived) {
            curWayPoint = PickNextWaypoint(i);
            if (spawned) walkOnPatrol = true; // a spawned NPC walks once it has reached a waypoint
        }
        // The patrol sleeps until the chase is over, then starts the step again, because the
        // waypoint and distance read above are out of date by then.
        if (RoutineHandle chase = watchStep(); chase.generation != 0) {
            co_await waitFor(chase);
            co_await waitSeconds(stepPeriod);
            continue;
        }
        if (now() > attackTime) {
            if (!orderedMove && followPlayer) {
                followPlayerMove();
            } else if (orderedMove && !followPlayer) {
                // Reaching an ordered position ends the patrol for good: he then guards that spot
                // rather than going back to his waypoints.
                if (glm::distance(startPosition, node().position()) <= pickNextDestDist) {
                    stand();
                    start("StandWatch", StandWatch());
                    co_return;
                }
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else {
                // Still the waypoint read above: the next one is set off for on the next step.
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        co_await waitSeconds(stepPeriod);
    }
}

// Holds the NPC at startPosition, or near the player while he follows. It loops until huntPlayer
// is set, and a chase only suspends it.
Routine AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        if (RoutineHandle chase = watchStep(); chase.generation != 0) co_await waitFor(chase);
        if (now() > attackTime) {
            // An ordered move outranks following. Arrival does not clear orderedMove, so if he is
            // drawn away later he runs back instead of walking.
            if (!followPlayer || orderedMove) {
                if (glm::distance(startPosition, node().position()) > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    InitializeAnim();
                    TravelToPoint(startPosition);
                } else {
                    stand();
                }
            } else if (const Node* player = playerTransform.get()) {
                const float dp = glm::distance(player->position(), node().position());
                if (dp > pickNextDestDist) {
                    chooseFollowSpeed(dp);
                    InitializeAnim();
                    TravelToPoint(player->position());
                } else {
                    stand();
                }
            }
        }
        // While animInit is set the loop steps every frame instead of once per stepPeriod.
        if (animInit)
            co_await nextFrame();
        else
            co_await waitSeconds(stepPeriod);
    }
}

// stepInterval is read again after each wait, so a change of pace takes effect once the current
// wait has ended. While it is negative no step sounds.
Routine AI::PlayFootSteps() {
    for (;;) {
        AudioSource* source = footstepsFx.get();
        if (!footSteps.empty() && stepInterval > 0.0f && source) {
            source->pitch = 1.0f;
            source->volume = footStepVol;
            const int pick = engine().random().range(0, static_cast<int>(footSteps.size()));
            source->PlayOneShot(footSteps[static_cast<std::size_t>(pick)]);
        }
        co_await waitSeconds(stepInterval);
    }
}

// Turns the model, not the NPC's own node, so his facing for the senses is unaffected. At 180
// degrees a second, a change from 0 to 90 takes half a second.
Routine AI::UpdateModelYaw() {
    bool applied = false;
    float appliedYaw = 0.0f;
    for (;;) {
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        const auto dt = static_cast<float>(engine().clock().deltaTime());
        yawAmt = moveTowards(yawAmt, goal, yawDegreesPerSecond * dt);
        // Only a new yaw is written: a node written marks itself moved for physics and navigation.
        Node* model = objectWithAnims.get();
        // The applied flag forces the first write even when the yaw equals the initial 0. It stays
        // false while there is no model, so a model that appears later still gets its yaw.
        if (model && (!applied || yawAmt != appliedYaw)) {
            model->setLocalRotation(glm::angleAxis(glm::radians(yawAmt), glm::vec3(0.0f, 1.0f, 0.0f)));
            applied = true;
            appliedYaw = yawAmt;
        }
        co_await nextFrame();
    }
}

} // namespace qf
