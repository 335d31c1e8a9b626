#pragma once
// PlayerWeapons: the player's weapon set, on the weapon holder (the object the camera carries the
// weapons on). `weaponOrder` lists the weapons (each a WeaponBehaviour on a child object); only
// the current one's object is active. At start it draws `firstWeapon` (the level controller sets
// it to the gun chosen in the shop); `SelectWeapon` draws another and notes `switchTime`, from
// which the weapon's readyTime counts. `equip` is the entry for the game's choice of gun (the shop's
// owned selected gun, at level start): before start it sets the first weapon, after it draws it. Holding
// "Grenade" starts an off-hand throw: for `offhandThrowTime` seconds the weapon is lowered and does not fire
// or aim.
//
//   WeaponHolder: PlayerWeapons { weaponOrder [WeaponHolder/Hands, WeaponHolder/Pistol], firstWeapon 1 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class PlayerInputController;
class WeaponBehaviour;

class PlayerWeapons : public Component {
public:
    /// The weapons by number; empty: the WeaponBehaviours of the child objects, in order.
    std::vector<Ref<WeaponBehaviour>> weaponOrder;
    int firstWeapon = 0;           ///< index in weaponOrder drawn at start
    float offhandThrowTime = 0.8f; ///< s an off-hand throw keeps the weapon down

    // State.
    int currentWeapon = -1;  ///< index in weaponOrder; -1 none
    float switchTime = 0.0f; ///< game time the current weapon was drawn
    bool offhandThrowActive = false;
    float offhandThrowStart = 0.0f;   ///< game time the off-hand throw began
    Ref<PlayerInputController> input; ///< found at start above the holder when unset

    static void describe(TypeInfo<PlayerWeapons>& t);

    /// The current weapon, or none.
    WeaponBehaviour* CurrentWeaponBehaviour() const;
    /// Draws weaponOrder[index] and puts the others away; the current index or one out of range
    /// changes nothing.
    void SelectWeapon(int index);
    /// The weapon to play with: drawn at start, or at once when the set has started already. An
    /// index outside weaponOrder is refused with a warning (at start: weapon 0 is drawn).
    void equip(int index);
    void StartOffhandThrow();

    void onStart() override;
    void onUpdate() override;

private:
    void collectChildren();

    bool grenadeHeld_ = false;
};

} // namespace qf
