#pragma once
// DamageZone: a body part of an NPC (the head, a limb), on the object of that part's collider.
// A hit on it reaches the NPC's DamageReceiver scaled by `damageScale`; the player's hit on the
// head is also a headshot for the level controller, whether it kills or not.
//
//   Neighbour/Model/Head: SphereCollider, DamageZone { isHead true, damageScale 3 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/kit/Damageable.h"

namespace qf {

class DamageReceiver;

class DamageZone : public Component, public Damageable {
public:
    Ref<DamageReceiver> damageReceiver; ///< found on this object or above it when unset
    float damageScale = 1.0f;           ///< times the hit's damage
    bool isHead = false;

    static void describe(TypeInfo<DamageZone>& t);

    void ApplyDamage(float amount) override;
    void ApplyDamageFrom(float amount, const DamageInfo& from) override;

private:
    DamageReceiver* receiver();
    static bool byPlayer(const DamageInfo& from);
};

} // namespace qf
