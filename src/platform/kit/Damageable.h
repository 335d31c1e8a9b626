#pragma once
// Damageable: the one way damage reaches anything hittable (a weapon's ray, a thrown item, a
// fall, the neighbour's grab): breakable objects, the player vitals, the neighbour's damage
// receiver and his body-part zones. Find it on the object hit like any component:
//
//   if (auto* target = hit.object->componentInParent<Damageable>()) target->ApplyDamage(25.0f);
//   target->ApplyDamageFrom(25.0f, {.attacker = &shooter});   // when who dealt it matters

#include "platform/core/Ref.h"

namespace qf {

class SceneObject;

/// Who dealt a hit, for receivers that turn on their attacker.
struct DamageInfo {
    Ref<SceneObject> attacker; ///< the player's or an NPC's object; none when unknown
    bool explosion = false;    ///< a blast: nobody in particular aimed it
};

class Damageable {
public:
    virtual ~Damageable() = default;
    /// `amount` is in health points; what a hit does beyond that is the receiver's business.
    virtual void ApplyDamage(float amount) = 0;
    /// The same hit with its dealer; receivers that do not care take it as ApplyDamage.
    virtual void ApplyDamageFrom(float amount, const DamageInfo& from) {
        (void)from;
        ApplyDamage(amount);
    }

protected:
    Damageable() = default;
    Damageable(const Damageable&) = default;
    Damageable& operator=(const Damageable&) = default;
};

} // namespace qf
