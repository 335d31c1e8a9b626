#pragma once
// GunInHand: which gun the player plays with, and the weapon holder's component that hands it over
// when the level starts. The shop's "SelectedGun" is the gun last on display, locked or not, so a
// gun only looked at would reach the player's hand; the player plays with guns he owns instead:
// the selected gun when owned, else the owned gun he last had on display ("OwnedSelectedGun",
// written by the shop), else gun 1 (every player's first gun), else bare hands (0).
//
//   WeaponHolder: PlayerWeapons { weaponOrder [Hands, Gun1, Gun2, Gun3] }, GunInHand
//
// Gun numbers are weapon indices: weapon 0 is the hands, weapon N gun N. A level controller hands
// the gun over itself with `weapons.equip(GunInHand::gunForPlay())`.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string_view>

namespace qf {

class PlayerWeapons;

class GunInHand : public Component {
public:
    static constexpr std::string_view ownedGunKey = "OwnedSelectedGun";
    static constexpr int firstGun = 1;
    static constexpr int bareHands = 0;

    Ref<PlayerWeapons> weapons; ///< the PlayerWeapons on this object when unset

    static void describe(TypeInfo<GunInHand>& t);

    /// Owned: stored as "Unlocked"; gun 1 also before the first-run set-up (which grants it) ran.
    static bool isOwned(int gun);
    /// Notes an owned gun on display as the one to play with (flushed at once).
    static void remember(int gun);
    static int gunForPlay();

    /// Before the weapon set draws its first weapon (its onStart), so the right gun is drawn at once.
    void onCreate() override;
};

} // namespace qf
