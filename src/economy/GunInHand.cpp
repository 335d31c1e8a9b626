/*
 * Chooses an owned gun from the stored numbers and equips it at creation. gunForPlay tests each
 * candidate with isOwned, while remember keeps the fallback it reads.
 */
#include "economy/GunInHand.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefsManager.h"

namespace qf {

void GunInHand::describe(TypeInfo<GunInHand>& t) {
    t.field("weapons", &GunInHand::weapons);
}

bool GunInHand::isOwned(int gun) {
    if (PrefsManager::getGunStatus(gun) == PrefsManager::unLocked) return true;
    return gun == firstGun && PrefsManager::getFirstTimePlay() != PrefsManager::no;
}

void GunInHand::remember(int gun) {
    PrefStore& prefs = Engine::current().prefs();
    // The hasKey test keeps a missing key's default from passing for a stored number; an unchanged
    // gun costs no flush.
    if (prefs.hasKey(ownedGunKey) && prefs.getInt(ownedGunKey) == gun) return;
    prefs.setInt(ownedGunKey, gun);
    prefs.flush();
}

int GunInHand::gunForPlay() {
    const int selected = PrefsManager::getSelectedGun();
    if (isOwned(selected)) return selected;
    // With gun 3 selected but locked and gun 2 remembered and owned, the result is 2.
    const int lastOwned = Engine::current().prefs().getInt(ownedGunKey, firstGun);
    if (isOwned(lastOwned)) return lastOwned;
    return isOwned(firstGun) ? firstGun : bareHands;
}

void GunInHand::onCreate() {
    if (!weapons) weapons = object().component<PlayerWeapons>();
    if (PlayerWeapons* set = weapons.get()) set->equip(gunForPlay());
}

} // namespace qf
