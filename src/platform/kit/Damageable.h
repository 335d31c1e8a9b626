#pragma once
// Damageable: the one way damage reaches anything hittable (a weapon's ray, a thrown item, a
// fall): breakable objects, the player vitals, and later the neighbour's damage receiver. Find it
// on the object hit like any component:
//
//   if (auto* target = hit.object->component<Damageable>()) target->ApplyDamage(25.0f);

namespace qf {

class Damageable {
public:
    virtual ~Damageable() = default;
    /// `amount` is in health points; what a hit does beyond that is the receiver's business.
    virtual void ApplyDamage(float amount) = 0;

protected:
    Damageable() = default;
    Damageable(const Damageable&) = default;
    Damageable& operator=(const Damageable&) = default;
};

} // namespace qf
