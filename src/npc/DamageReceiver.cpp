/*
 * Takes damage for an object, turns a hurt NPC on whoever hit it, and carries out the death. The
 * entry points for damage all lead into ApplyDamageFrom, which adjusts the amount, may pick a new
 * target, subtracts, and calls Die once the health runs out. It shares state with the NPC's AI: it
 * reads playerIsBehind from the senses and writes attackedTime, target and damaged for them. An
 * object without an AI still loses health and dies, but skips those parts.
 */
#include "npc/DamageReceiver.h"

#include "levels/LevelReports.h"
#include "npc/AI.h"
#include "npc/NpcRegistry.h"
#include "npc/NpcSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/math/FloatText.h"
#include "platform/navigation/NavAgent.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace qf {

void DamageReceiver::describe(TypeInfo<DamageReceiver>& t) {
    t.field("hitPoints", &DamageReceiver::hitPoints)
        .field("initialHitPoints", &DamageReceiver::initialHitPoints);
    t.field("sneakHitMultiplier", &DamageReceiver::sneakHitMultiplier).field("dead", &DamageReceiver::dead);
    t.field("friendly", &DamageReceiver::friendly);
    t.handler("ApplyDamage", &DamageReceiver::ApplyDamage);
    t.handler("ApplyDamageBy", &DamageReceiver::ApplyDamageBy);
    t.handler("Die", &DamageReceiver::Die);
}

void DamageReceiver::onCreate() {
    initialHitPoints = hitPoints;
}

void DamageReceiver::ApplyDamage(float amount) {
    ApplyDamageFrom(amount, {});
}

void DamageReceiver::ApplyDamageBy(float amount, Ref<SceneObject> attacker) {
    ApplyDamageFrom(amount, {.attacker = attacker});
}

// Negative amounts become zero, so damage cannot heal. Even a hit of zero updates attackedTime and
// so widens the NPC's senses.
void DamageReceiver::ApplyDamageFrom(float amount, const DamageInfo& from) {
    if (dead) return;
    amount = std::max(0.0f, amount);
    AI* ai = object().component<AI>();
    const SceneObject* attacker = from.attacker.get();
    if (ai) {
        ai->attackedTime = static_cast<float>(engine().clock().time());
        if (attacker && isPlayer(*ai, *attacker) && ai->playerIsBehind) amount *= sneakHitMultiplier;
        // Measured before this hit is subtracted, so the hit that first takes him under the
        // threshold does not turn him; the next one can.
        const bool alreadyHurt = hitPoints < turnBelow * initialHitPoints;
        if (attacker && !from.explosion && alreadyHurt && !ai->damaged && !ai->huntPlayer) {
            turnOnAttacker(*ai, *attacker);
        }
    }
    hitPoints -= amount;
    engine().log().debug("npc: " + object().path() + " hit for " + floatText(amount) + ", health " +
                         floatText(hitPoints));
    // The report is made here and not in Die, so a death brought about by calling Die directly
    // goes unreported.
    if (hitPoints <= 0.0f) {
        reportNpcDeath(friendly);
        Die();
    }
}

bool DamageReceiver::isPlayer(const AI& ai, const SceneObject& attacker) const {
    if (attacker.component<PlayerVitals>()) return true;
    const Node* player = ai.playerTransform.get();
    return player && attacker.node().belongsTo(*player);
}

// An attacker of his own faction is ignored. For the player, playerAttacked stays set, which lets
// even a friendly NPC hear and see him as an enemy.
void DamageReceiver::turnOnAttacker(AI& ai, const SceneObject& attacker) {
    AI* other = attacker.componentInParent<AI>();
    if (other && other != &ai) {
        if (other->factionNum == ai.factionNum) return;
        ai.target = &other->node();
        ai.TargetAIComponent = other;
        ai.targetEyeHeight = other->eyeHeight;
        ai.damaged = true;
        return;
    }
    if (isPlayer(ai, attacker) && !ai.ignoreFriendlyFire) {
        ai.target = ai.playerTransform;
        ai.targetEyeHeight = ai.playerAimHeight();
        ai.playerAttacked = true;
        // A leftover AI here would make CanSeeTarget drop the player as soon as that other NPC was
        // disabled.
        ai.TargetAIComponent = nullptr;
        ai.damaged = true;
    }
}

void DamageReceiver::Die() {
    if (dead) return;
    // Set before anything else, so a further hit or a second call during the steps below returns
    // at once.
    dead = true;
    hitPoints = std::min(hitPoints, 0.0f);
    if (AI* ai = object().component<AI>()) {
        if (NpcRegistry* registry = ai->NPCRegistryComponent.get()) registry->Unregister(*ai);
        if (NpcSpawner* spawner = ai->NPCSpawnerComponent.get()) spawner->RemoveNPC(ai);
        if (NavAgent* agent = ai->agent.get()) agent->stop();
        // The routines stop before the pose is set and the fall begins; otherwise UpdateModelYaw
        // could write its rotation over the falling model.
        ai->stopAllRoutines();
        ai->setAnimState(0);
        ai->setEnabled(false);
        fallOver(*ai);
    }
    engine().log().debug("npc: " + object().path() + " died");
}

void DamageReceiver::fallOver(const AI& ai) {
    // He falls backwards about his feet: the one sign of a death the player can read from afar.
    Node* model = ai.objectWithAnims.get();
    // Without a separate model the whole object is tipped over instead.
    SceneObject& body = model ? model->object() : object();
    const glm::vec3 right = body.node().right();
    if (auto* tweens = engine().findService<TweenSystem>())
        tweens->rotateAround(body, right, -fallDegrees, fallSeconds).setEase(Ease::InQuad);
}

} // namespace qf
