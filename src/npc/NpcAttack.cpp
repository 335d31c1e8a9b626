/*
 * Turns one attack into a ray from the NPC's eye and decides what it lands on. Fire() records the
 * time, asks victim() whom the agent is after and gives up when there is nobody; land() then
 * checks the distance, casts the ray and deals the damage. The aim is the position stored in the
 * agent, so a target that has moved since can be missed.
 */
#include "npc/NpcAttack.h"

#include "npc/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/Damageable.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/math/FloatText.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

namespace qf {

namespace {

/// m past the aimed point the reach still finds the target's body (a point inside a capsule).
constexpr float followThrough = 0.3f;

} // namespace

void NpcAttack::describe(TypeInfo<NpcAttack>& t) {
    t.field("damage", &NpcAttack::damage)
        .field("reach", &NpcAttack::reach)
        .field("hitMask", &NpcAttack::hitMask);
    t.field("lastHit", &NpcAttack::lastHit).field("lastFireTime", &NpcAttack::lastFireTime);
    t.handler("Fire", &NpcAttack::Fire);
}

SceneObject* NpcAttack::victim(const AI& ai) const {
    // An NPC target settles the matter alone: if it is disabled, the attack has no victim and
    // `target` is not tried.
    if (AI* other = ai.TargetAIComponent.get()) return other->enabled() ? &other->object() : nullptr;
    const Node* target = ai.target.get();
    SceneObject* player = ai.playerObj.get();
    // The lean point is part of the player: a grab at it is a grab at him.
    if (target && player && target->belongsTo(player->node())) return player;
    return target ? &target->object() : nullptr;
}

bool NpcAttack::Fire() {
    // Cleared first, so that each early return leaves a miss on record.
    lastHit = nullptr;
    lastFireTime = static_cast<float>(engine().clock().time());
    AI* ai = object().component<AI>();
    SceneObject* who = ai ? victim(*ai) : nullptr;
    if (!who) return false;
    return land(*ai, *who);
}

bool NpcAttack::land(AI& ai, SceneObject& who) {
    const glm::vec3 eye = ai.eyePoint();
    const glm::vec3 toAim = ai.lastVisibleTargetPosition - eye;
    const float distance = glm::length(toAim);
    Log& log = engine().log();
    if (distance > reach) {
        log.debug("npc: " + object().path() + " reaches " + floatText(distance) + " m for " + who.path() +
                  ", beyond its " + floatText(reach) + " m");
        return false;
    }
    // With the default reach of 2.5, a point 2.4 m off passes the check above and the ray runs 2.7
    // m; for a point 2.6 m off no ray is cast.
    engine().service<PhysicsWorld>().raycastAll(hits_, eye, toAim, distance + followThrough,
                                                static_cast<std::uint32_t>(hitMask), QueryTriggers::Ignore);
    // The hits must come nearest first, because the first body that is not the NPC's own ends the
    // attack, either as an obstacle or as the victim.
    for (const RaycastHit& hit : hits_) {
        if (!hit.node || hit.node->belongsTo(node())) continue; // its own body
        if (!hit.node->belongsTo(who.node())) {
            log.debug("npc: " + object().path() + "'s attack meets " + hit.object->path());
            return false;
        }
        lastHit = hit.object;
        log.debug("npc: " + object().path() + " hits " + who.path());
        if (auto* entry = hit.object->componentInParent<Damageable>()) {
            entry->ApplyDamageFrom(damage, {.attacker = &object()});
        }
        // Touching the victim counts as landed even when no Damageable is found on or above the
        // object hit.
        return true;
    }
    return false;
}

} // namespace qf
