#pragma once
// PlayerVitals: the player's health and state, from the first-person kit. The damage entry
// `ApplyDamage` runs the subscribed damage hooks first, in subscription order, then the kit's own
// handling (health loss; the death step when health is used up, which runs its own hooks first).
// Game components subscribe in their onCreate; while the hooks run, `lastDamage` names who dealt
// the hit (the neighbour's grab comes through `ApplyDamageFrom` with him as the attacker):
//
//   vitals.addDamageHook([](float amount) { ... });

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/kit/Damageable.h"

#include <functional>
#include <vector>

namespace qf {

class PlayerVitals : public Component, public Damageable {
public:
    float maxHealth = 100.0f;
    float health = 100.0f;
    /// Set by hiding zones: the neighbour's senses cannot perceive the player while it is true.
    bool invisible = false;
    bool isDead = false;
    bool zoomed = false;         ///< aiming down the sights (read by the camera)
    bool rigRootRemoved = false; ///< the rig was taken apart (read by the camera)
    Ref<SceneObject> weaponObj;  ///< the weapon holder (the camera takes it from here)
    /// The dealer of the hit being taken (kept after it): none for a hit without one (a fall).
    DamageInfo lastDamage;

    static void describe(TypeInfo<PlayerVitals>& t);

    using DamageHook = std::function<void(float amount)>;
    using DeathHook = std::function<void()>;
    void addDamageHook(DamageHook hook) { damageHooks_.push_back(std::move(hook)); }
    void addDeathHook(DeathHook hook) { deathHooks_.push_back(std::move(hook)); }

    /// Any damage from any source: hooks first, then health loss and, at 0, death.
    void ApplyDamage(float amount) override;
    void ApplyDamageFrom(float amount, const DamageInfo& from) override;
    void HealPlayer(float amount);
    void Die();

private:
    void takeHit(float amount);

    std::vector<DamageHook> damageHooks_;
    std::vector<DeathHook> deathHooks_;
};

} // namespace qf
