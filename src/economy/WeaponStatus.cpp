/*
 * Makes a gun the shop's selection when its object is enabled and matches the buy, price and play
 * parts to its lock state. WeaponSelection drives it by activating gun objects and calls
 * updateGunStatus again after a purchase.
 */
#include "economy/WeaponStatus.h"

#include "economy/GunInHand.h"
#include "economy/WeaponSelection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "progress/PrefsManager.h"

namespace qf {

namespace {
void showStatusPart(const Ref<SceneObject>& part, bool shown) {
    if (SceneObject* o = part.get()) o->setActive(shown);
}
} // namespace

void WeaponStatus::describe(TypeInfo<WeaponStatus>& t) {
    using W = WeaponStatus;
    t.field("gunID", &W::gunID).field("gunPrice", &W::gunPrice);
    t.field("buyBtn", &W::buyBtn).field("playBtn", &W::playBtn).field("pricePanel", &W::pricePanel);
    t.handler("updateGunStatus", &W::updateGunStatus);
}

void WeaponStatus::onEnable() {
    PrefsManager::setSelectedGun(gunID);
    updateGunStatus(gunID);
    // The first get yields the class-wide Ref, the second its object, which is null without a
    // shop.
    if (WeaponSelection* shop = WeaponSelection::instance.get().get())
        shop->selectedWeapon = Ref<WeaponStatus>(this);
}

// The parameter hides the field of the same name, so the number passed in decides.
void WeaponStatus::updateGunStatus(int gunID) {
    const bool unlocked = PrefsManager::getGunStatus(gunID) == PrefsManager::unLocked;
    showStatusPart(buyBtn, !unlocked);
    showStatusPart(pricePanel, !unlocked);
    showStatusPart(playBtn, unlocked);
    if (unlocked) GunInHand::remember(gunID);
}

} // namespace qf
