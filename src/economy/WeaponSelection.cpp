/*
 * Runs the shop's display and purchases on top of the stored progress. onCreate prepares the store
 * and hides the guns, then onStart activates the stored one. Activating a gun's object runs
 * WeaponStatus::onEnable, which stores its number as the selected gun and puts itself into
 * selectedWeapon. OnClickBuy and OnClickYes rely on that: the price comes from selectedWeapon and
 * the number to unlock from the store.
 */
#include "economy/WeaponSelection.h"

#include "economy/WeaponStatus.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsManager.h"

#include <string>

namespace qf {

namespace {
void showShopPart(const Ref<SceneObject>& part, bool shown) {
    if (SceneObject* o = part.get()) o->setActive(shown);
}
} // namespace

void WeaponSelection::describe(TypeInfo<WeaponSelection>& t) {
    using W = WeaponSelection;
    t.field("guns", &W::guns).field("totalCash", &W::totalCash).field("selectedWeapon", &W::selectedWeapon);
    t.field("mainCanvas", &W::mainCanvas).field("gunBuyPopUp", &W::gunBuyPopUp);
    t.field("notEnoughCash", &W::notEnoughCash).field("clicksound", &W::clicksound);
    t.classField("instance", W::instance);
    t.classField("isStartGame", W::isStartGame);
    t.handler("OnClickGunButton", &W::OnClickGunButton);
    t.handler("OnClickBuy", &W::OnClickBuy);
    t.handler("OnClickYes", &W::OnClickYes);
    t.handler("OnClickNo", &W::OnClickNo);
    t.handler("OnClickNotEnoughCashOK", &W::OnClickNotEnoughCashOK);
    t.handler("OnClickFreeCash", &W::OnClickFreeCash);
    t.handler("ShowRewardedAd", &W::ShowRewardedAd);
    t.handler("sounds", &W::sounds);
}

void WeaponSelection::onCreate() {
    // Set before any gun is activated by this class, because WeaponStatus::onEnable reaches the
    // shop through it.
    instance = Ref<WeaponSelection>(this);
    if (PrefsManager::getFirstTimePlay() != PrefsManager::no) firstRunSetUp();
    hideAllGuns();
}

// The first-play flag is written last, so a set-up cut short before that point runs again at the
// next creation.
void WeaponSelection::firstRunSetUp() {
    PrefsManager::setGunStatus(firstGun, PrefsManager::unLocked);
    PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    PrefsManager::setCurrentLevel(0);
    PrefsManager::setSelectedGun(firstGun);
    PrefsManager::setTotalCash(startingCash);
    PrefsManager::setFirstTimePlay(PrefsManager::no);
}

void WeaponSelection::hideAllGuns() {
    for (const Ref<SceneObject>& gun : guns) showShopPart(gun, false);
}

// Null has two causes: an index outside the list, which is logged, and an unset entry, which is
// not.
SceneObject* WeaponSelection::gunObject(int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(guns.size()))
        return guns[static_cast<std::size_t>(index)].get();
    engine().log().warning("shop on \"" + object().path() + "\": " + what + " gun " + std::to_string(index) +
                           " is not in guns (" + std::to_string(guns.size()) + " entries)");
    return nullptr;
}

void WeaponSelection::onStart() {
    int shown = PrefsManager::getSelectedGun();
    SceneObject* gun = gunObject(shown, "the stored selected");
    // Reassigning shown keeps the number in step with the object: with four entries, a stored 7
    // falls back to gun 1, and updateGunStatus then receives 1.
    if (!gun) gun = gunObject(shown = firstGun, "the first");
    if (gun) {
        gun->setActive(true);
        selectedWeapon = Ref<WeaponStatus>(gun->component<WeaponStatus>());
        if (WeaponStatus* status = selectedWeapon.get()) status->updateGunStatus(shown);
    }
    if (isStartGame) isStartGame = false;
}

void WeaponSelection::onUpdate() {
    if (UiText* text = totalCash.get()) text->text = std::to_string(PrefsManager::getTotalCash());
}

void WeaponSelection::OnClickGunButton(int gunIndex) {
    SceneObject* gun = gunObject(gunIndex, "button for");
    // Leaving before hideAllGuns keeps the current gun on display when the button's index has no
    // object.
    if (!gun) return;
    hideAllGuns();
    gun->setActive(true);
}

void WeaponSelection::OnClickBuy() {
    const WeaponStatus* gun = selectedWeapon.get();
    if (!gun) return;
    // A balance equal to the price is enough: with 10000 cash, a price of 10000 opens the
    // confirmation and 10001 the shortage notice.
    showShopPart(PrefsManager::getTotalCash() < gun->gunPrice ? notEnoughCash : gunBuyPopUp, true);
    setMainInteractable(false);
}

void WeaponSelection::OnClickYes() {
    if (WeaponStatus* gun = selectedWeapon.get()) {
        // setTotalCash takes a change to the balance, not a new total, hence the minus sign.
        PrefsManager::setTotalCash(-gun->gunPrice);
        const int bought = PrefsManager::getSelectedGun();
        PrefsManager::setGunStatus(bought, PrefsManager::unLocked);
        // Refreshes the panels at once, so the buy button gives way to the play button, and notes
        // the gun as owned for play.
        gun->updateGunStatus(bought);
    }
    showShopPart(gunBuyPopUp, false);
    setMainInteractable(true);
}

void WeaponSelection::OnClickNo() {
    showShopPart(gunBuyPopUp, false);
    setMainInteractable(true);
}

void WeaponSelection::OnClickNotEnoughCashOK() {
    showShopPart(notEnoughCash, false);
    setMainInteractable(true);
}

void WeaponSelection::sounds() {
    if (engine().prefs().getString("Sounds") != "True") return;
    if (auto* source = object().component<AudioSource>()) source->PlayOneShot(clicksound);
}

// Each popup opened by OnClickBuy must end in a call with true, or the main controls stay blocked.
void WeaponSelection::setMainInteractable(bool interactable) {
    if (CanvasGroup* group = mainCanvas.get()) group->interactable = interactable;
}

} // namespace qf
