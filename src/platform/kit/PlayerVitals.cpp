/*
 * Keeps the health value through damage, healing and death, running subscribed hooks before each
 * hit or death takes effect. Both damage entries record the dealer and share takeHit(), which
 * calls Die() when health reaches 0. Once isDead is set, health no longer changes here.
 */
#include "platform/kit/PlayerVitals.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/math/FloatText.h"

#include <algorithm>

namespace qf {

void PlayerVitals::describe(TypeInfo<PlayerVitals>& t) {
    t.field("maxHealth", &PlayerVitals::maxHealth).field("health", &PlayerVitals::health);
    t.field("invisible", &PlayerVitals::invisible).field("isDead", &PlayerVitals::isDead);
    t.field("zoomed", &PlayerVitals::zoomed).field("rigRootRemoved", &PlayerVitals::rigRootRemoved);
    t.field("weaponObj", &PlayerVitals::weaponObj);
    t.handler("ApplyDamage", &PlayerVitals::ApplyDamage);
    t.handler("HealPlayer", &PlayerVitals::HealPlayer);
    t.handler("Die", &PlayerVitals::Die);
}

void PlayerVitals::ApplyDamage(float amount) {
    // Reset before the hooks run, so they do not read the previous hit's dealer.
    lastDamage = {};
    takeHit(amount);
}

void PlayerVitals::ApplyDamageFrom(float amount, const DamageInfo& from) {
    lastDamage = from;
    takeHit(amount);
}

void PlayerVitals::takeHit(float amount) {
    // Hooks may add hooks or destroy things; walk a copy and re-check ourselves after.
    Ref<PlayerVitals> self = this;
    auto hooks = damageHooks_;
    for (auto& hook : hooks) hook(amount);
    // A hook may have destroyed this component or already called Die(); either way the hit ends
    // here.
    if (!self || isDead) return;
    // A negative amount counts as 0, so damage cannot heal; 10 health less 25 stops at 0.
    health = std::max(0.0f, health - std::max(0.0f, amount));
    engine().log().debug("player: damage " + floatText(amount) + ", health " + floatText(health));
    if (health <= 0.0f) Die();
}

void PlayerVitals::HealPlayer(float amount) {
    if (isDead) return;
    health = std::min(maxHealth, health + std::max(0.0f, amount));
}

void PlayerVitals::Die() {
    if (isDead) return;
    Ref<PlayerVitals> self = this;
    auto hooks = deathHooks_;
    for (auto& hook : hooks) hook();
    if (!self) return;
    isDead = true;
    health = 0.0f;
    // Disabling the controller also zeroes its fields, so a held move or fire does not carry on
    // after death.
    if (auto* input = object().componentInChildren<PlayerInputController>(true)) input->setEnabled(false);
    engine().log().debug("player: died");
}

} // namespace qf
