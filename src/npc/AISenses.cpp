// The NPC agent's senses: what it knows about its target. The behaviour routines call
// CanSeeTarget once a step; it hears shots, switches between the player's body and his lean
// point, and casts one sight ray.
#include "npc/AI.h"

#include "platform/core/Engine.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace qf {

namespace {

constexpr float spawnGrace = 1.0f;      ///< s after a spawn in which the senses change nothing
constexpr float alertTime = 6.0f;       ///< s an NPC stays alert after hearing its target
constexpr float dropDeafness = 2.5f;    ///< s after the player's drop time in which shots go unheard
constexpr float shotAudibleFor = 2.0f;  ///< s a shot can be heard after it was fired
constexpr float leanMinDistance = 2.0f; ///< m: closer than this the NPC looks at the body
constexpr float leanThreshold = 0.1f;   ///< lean amount that counts as leaning
constexpr float behindDot = -0.45f;     ///< below this the player is behind a calm NPC

} // namespace

// Runs from the cheapest test to the dearest: invisibility, spawn grace, a lost target, hearing,
// range, then the ray. It may replace or drop target on the way, and leaves its verdict in
// targetVisible, heardPlayer and heardTarget, which watchStep reads straight afterwards.
void AI::CanSeeTarget() {
    const float t = now();
    // Clears the flags whoever the target is, but keeps target itself, so he can pick it up again
    // once the effect ends.
    if (const PlayerVitals* vitals = playerVitals(); vitals && vitals->invisible) {
        heardPlayer = false;
        heardTarget = false;
        targetVisible = false;
        return;
    }
    if (t < spawnTime + spawnGrace) return;
    const Node* targetNode = target.get();
    const AI* targetAI = TargetAIComponent.get();
    // DamageReceiver::Die disables the victim's AI, so this is where the others let go of an NPC
    // that was killed.
    if ((targetAI && !targetAI->enabled()) || (targetNode && !targetNode->object().activeInHierarchy())) {
        TargetAIComponent = nullptr;
        target = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }
    const PlayerBodyController* body = FPSWalker.get();
    // A friendly NPC neither listens for the player nor follows his leaning unless the player has
    // attacked him. The tests of body, capsule and transform also cover hearShot and switchLean,
    // which use FPSWalker unchecked.
    if ((factionNum != 1 || playerAttacked) && body && body->capsule.get() && playerTransform.get()) {
        const float d = glm::distance(eyePoint(), playerAimPoint());
        // A heard shot is enough for watchStep to start the chase, so the sight test is left out
        // on this step.
        if (!heardPlayer && !huntPlayer && hearShot(d)) return;
        if (huntPlayer) {
            target = playerTransform;
            targetEyeHeight = playerAimHeight();
        }
        if (d < attackRangeAmt) switchLean(d);
    }
    targetAI = TargetAIComponent.get();
    // Past this point target is not null: the player and lean point tests both fail for a null
    // target, and the last one asks for it outright. The dereference below depends on that.
    if (!targetIsPlayer() && !targetIsLeanPoint() && !(targetAI && targetAI->enabled() && target.get())) {
        targetVisible = false;
        return;
    }
    const Node& aimed = *target.get();
    const glm::vec3 eye = eyePoint();
    const glm::vec3 aim = aimed.position() + aimed.up() * targetEyeHeight;
    targetPos = aim;
    targetDistance = glm::distance(aim, eye);
    // Eye and aim point can coincide; a zero direction then avoids a division by zero.
    targetDirection = targetDistance > 0.0f ? (aim - eye) / targetDistance : glm::vec3(0.0f);
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    // Must come before the test for behind, because castSight resets sightBlocked, which that test
    // may set.
    castSight(eye);
    if (calm() && isBehind(targetDirection)) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    if (viewBlocked()) {
        blocked();
        return;
    }
    targetVisible = true;
    // Only a visible lean point sets pursueTarget; seeing any other target clears it.
    pursueTarget = targetIsLeanPoint();
}

// Makes the player the target when he has lately fired a weapon that is not silent within
// listenRange. An NPC busy with another NPC does not react. A shot fired at 10 s can be heard
// until just before 12 s.
bool AI::hearShot(float playerDistance) {
    const PlayerBodyController& body = *FPSWalker.get();
    const float t = now();
    const bool targetMayBePlayer = !target.get() || targetIsPlayer() || targetIsLeanPoint();
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    WeaponBehaviour* weapon = weapons ? weapons->CurrentWeaponBehaviour() : nullptr;
    if (!(t - body.dropTime > dropDeafness && playerDistance < listenRange && targetMayBePlayer && weapon)) {
        return false;
    }
    WeaponBehaviorComponent = weapon;
    if (!(t - weapon->shootStartTime < shotAudibleFor && !weapon->silentShots)) return false;
    // The lean point stays the target if it already was, so hearing does not undo a switch made by
    // switchLean.
    if (targetIsLeanPoint()) {
        targetEyeHeight = 0.0f;
        pursueTarget = true;
    } else {
        target = playerTransform;
        targetEyeHeight = playerAimHeight();
    }
    heardPlayer = true;
    // calm() stays false until this time has passed, so for 6 s he also notices the player from
    // behind.
    timeout = t + alertTime;
    return true;
}

// Moves the aim between the player's body and the lean point. The switch out needs a distance over
// 2 m and a lean over 0.1, the switch back a smaller value of either, so the two cannot both fire
// in one call. At exactly a limit the aim can stay where it is.
void AI::switchLean(float playerDistance) {
    const float lean = std::fabs(FPSWalker.get()->leanAmt);
    const bool recentlyHurt = now() < attackedTime + alertTime;
    if (playerDistance > leanMinDistance && lean > leanThreshold && targetIsPlayer() &&
        (recentlyHurt || heardPlayer)) {
        if (Node* lean = leanPoint()) {
            target = lean;
            targetEyeHeight = 0.0f;
        }
    }
    if ((playerDistance < leanMinDistance || lean < leanThreshold) && targetIsLeanPoint()) {
        target = playerTransform;
        targetEyeHeight = playerAimHeight();
    }
}

// Needs targetDirection and targetDistance from the caller. The ray ends at the aim point, so
// nothing beyond the target counts.
void AI::castSight(glm::vec3 eye) {
    // Trigger volumes (task zones, hiding zones) are invisible: they never block his view.
    engine().service<PhysicsWorld>().raycastAll(rayHits_, eye, targetDirection, targetDistance,
                                                static_cast<std::uint32_t>(searchMask),
                                                QueryTriggers::Ignore);
    hits.clear();
    for (const RaycastHit& hit : rayHits_) hits.push_back(SightHit::from(hit));
    sightBlocked = false;
}

// Only a calm NPC can be approached from behind. A recent hit, a heard shot, a sprinting player or
// a hunt each end the calm, and so does aiming at the lean point, which targetIsPlayer does not
// accept.
bool AI::calm() const {
    const float t = now();
    const PlayerBodyController* body = FPSWalker.get();
    const bool sprinting = body && body->sprinting;
    return !huntPlayer && t > timeout && t > attackedTime + alertTime && targetIsPlayer() && !heardPlayer &&
           !sprinting;
}

// A dot product under -0.45 means more than about 117 degrees away from straight ahead.
bool AI::isBehind(glm::vec3 toTarget) const {
    return glm::dot(toTarget, node().forward()) < behindDot;
}

// Goes through the hits in the order the ray query gave them. The NPC's own parts are passed over,
// a foreign object blocks, and the first hit on the target ends the search and is kept in
// attackHit. No hits at all means a clear view.
bool AI::viewBlocked() {
    const Node* targetNode = target.get();
    for (const SightHit& hit : hits) {
        const SceneObject* hitObject = hit.object.get();
        if (!hitObject || !targetNode) continue; // gone since the query: it blocks nothing now
        const bool ofTarget = hitObject->node().belongsTo(*targetNode);
        if (!ofTarget && !hitObject->node().belongsTo(node())) return true;
        // A player standing in front of another target already blocks on the line above; this test
        // matters when the player is the target.
        if (hitBlocksFriendly(hit)) return true;
        if (ofTarget) {
            attackHit = hit;
            return false;
        }
    }
    return false;
}

bool AI::hitBlocksFriendly(const SightHit& hit) const {
    if (factionNum != 1 || playerAttacked) return false;
    const PlayerBodyController* body = FPSWalker.get();
    if (!body) return false;
    const Collider* collider = hit.collider.get();
    return collider && (collider == body->capsule.get() || collider == body->leanCollider.get());
}

// A hidden target can still be heard: an NPC whose attackTime lies ahead, closer than listenRange,
// sets heardTarget, and watchStep then starts the chase without sight.
void AI::blocked() {
    sightBlocked = true;
    const AI* targetAI = TargetAIComponent.get();
    const Node* targetNode = target.get();
    const float t = now();
    if (targetAI && !huntPlayer && targetAI->attackTime > t && targetNode &&
        glm::distance(node().position(), targetNode->position()) < listenRange) {
        heardTarget = true;
        timeout = t + alertTime;
    }
    targetVisible = false;
}

// Runs to where the target stands now. With no valid target it ends the alert instead: timeout at
// 0 lets calm() hold again, and clearing damaged lets a later hit choose a new attacker.
void AI::SearchTarget() {
    if (!attackFinished) return;
    const AI* targetAI = TargetAIComponent.get();
    if (!targetIsPlayer() && !targetIsLeanPoint() && !(targetAI && targetAI->enabled())) {
        damaged = false;
        timeout = 0.0f;
        return;
    }
    if (huntPlayer) return;
    speedAmt = runSpeed;
    if (const Node* targetNode = target.get()) TravelToPoint(targetNode->position());
}

// The null test matters: without it, a missing target and a missing player would compare as equal.
bool AI::targetIsPlayer() const {
    const Node* t = target.get();
    return t && t == playerTransform.get();
}

bool AI::targetIsLeanPoint() const {
    const Node* t = target.get();
    return t && t == leanPoint();
}

} // namespace qf
