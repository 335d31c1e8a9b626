#pragma once
// WeaponSelection: the weapon shop screen. At creation it runs the first-run set-up of the store
// (10000 cash, gun 1 and level 0 unlocked, level 0 current, gun 1 selected, "FirstTimePlayer" =
// "No", each write flushed) when it has not run yet, and hides every gun. At start it shows the
// stored selected gun; the gun buttons show another (which becomes the selected gun, locked or
// not); buying asks for confirmation, or says the cash is short, while the main controls wait.
// The cash text follows the balance every frame. `sounds` plays the click while "Sounds" holds
// "True" (the settings popup writes it).
//
//   Shop: WeaponSelection { guns [none, .../Gun1, .../Gun2, .../Gun3], totalCash .../Cash, ... }
//
// `guns` is indexed by gun number; an empty entry (gun 0 is no gun) is skipped.

#include "platform/core/Asset.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class CanvasGroup;
class UiText;
class WeaponStatus;

class WeaponSelection : public Component {
public:
    static constexpr int startingCash = 10000;
    static constexpr int firstGun = 1;

    std::vector<Ref<SceneObject>> guns;
    Ref<UiText> totalCash;
    Ref<WeaponStatus> selectedWeapon;
    Ref<CanvasGroup> mainCanvas;
    Ref<SceneObject> gunBuyPopUp;
    Ref<SceneObject> notEnoughCash;
    static inline ClassWide<Ref<WeaponSelection>> instance;
    AudioClipRef clicksound;
    static inline ClassWide<bool> isStartGame{true};

    static void describe(TypeInfo<WeaponSelection>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void OnClickGunButton(int gunIndex);
    void OnClickBuy();
    void OnClickYes();
    void OnClickNo();
    void OnClickNotEnoughCashOK();
    void OnClickFreeCash() {}
    void ShowRewardedAd() {}
    void sounds();

private:
    static void firstRunSetUp();
    void hideAllGuns();
    /// guns[index], or none (with a warning) when the index is outside the list.
    SceneObject* gunObject(int index, const char* what);
    void setMainInteractable(bool interactable);
};

} // namespace qf
