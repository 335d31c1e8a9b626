/*
 * Scales a hit on one body part and passes it to the NPC's receiver, with the plain ApplyDamage
 * going through ApplyDamageFrom under an empty DamageInfo, so that it hurts but cannot count as a
 * headshot.
 */
#include "npc/DamageZone.h"

#include "levels/LevelReports.h"
#include "npc/DamageReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerVitals.h"

namespace qf {

void DamageZone::describe(TypeInfo<DamageZone>& t) {
    t.field("damageReceiver", &DamageZone::damageReceiver);
    t.field("damageScale", &DamageZone::damageScale).field("isHead", &DamageZone::isHead);
    t.handler("ApplyDamage", &DamageZone::ApplyDamage);
}

DamageReceiver* DamageZone::receiver() {
    // Looked up on the first hit and then kept; if nothing is found, the next hit searches again.
    if (!damageReceiver) damageReceiver = object().componentInParent<DamageReceiver>();
    return damageReceiver.get();
}

void DamageZone::ApplyDamage(float amount) {
    ApplyDamageFrom(amount, {});
}

void DamageZone::ApplyDamageFrom(float amount, const DamageInfo& from) {
    DamageReceiver* body = receiver();
    if (!body) return;
    // Judged before the damage is passed on: the hit may kill the body, and `dead` would then hide
    // the headshot that did it.
    const bool headshot = isHead && !body->dead && byPlayer(from);
    if (headshot) engine().log().debug("npc: headshot on " + body->object().path());
    body->ApplyDamageFrom(amount * damageScale, from);
    if (headshot) reportHeadshot();
}

bool DamageZone::byPlayer(const DamageInfo& from) {
    const SceneObject* attacker = from.attacker.get();
    return attacker && attacker->componentInParent<PlayerVitals>() != nullptr;
}

} // namespace qf
