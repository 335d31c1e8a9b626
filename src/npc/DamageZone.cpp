#include "npc/DamageZone.h"

#include "npc/DamageReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace qf {

void DamageZone::describe(TypeInfo<DamageZone>& t) {
    t.field("damageReceiver", &DamageZone::damageReceiver);
    t.field("damageScale", &DamageZone::damageScale).field("isHead", &DamageZone::isHead);
    t.handler("ApplyDamage", &DamageZone::ApplyDamage);
}

DamageReceiver* DamageZone::receiver() {
    if (!damageReceiver) damageReceiver = object().componentInParent<DamageReceiver>();
    return damageReceiver.get();
}

void DamageZone::ApplyDamage(float amount) {
    ApplyDamageFrom(amount, {});
}

void DamageZone::ApplyDamageFrom(float amount, const DamageInfo& from) {
    DamageReceiver* body = receiver();
    if (!body) return;
    if (isHead && !body->dead) engine().log().debug("npc: headshot on " + body->object().path());
    body->ApplyDamageFrom(amount * damageScale, from);
}

} // namespace qf
