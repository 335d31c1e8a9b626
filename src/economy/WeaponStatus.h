#pragma once
// WeaponStatus: one gun's display object in the weapon shop. Each time the object is enabled the
// gun becomes the shop's selected gun ("SelectedGun"), and its buttons follow its stored status:
// the buy button and the price panel while it is locked, the play button once it is owned. An
// owned gun on display is also the one the level hands the player (GunInHand).
//
//   Shop/Screen/Main/Gun2: WeaponStatus { gunID 2, gunPrice 4500, buyBtn .../BuyButton,
//                                         playBtn .../PlayButton, pricePanel .../Price }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class WeaponStatus : public Component {
public:
    int gunID = 0;    ///< the gun's number: its index in the shop's guns, its store key
    int gunPrice = 0; ///< cash
    Ref<SceneObject> buyBtn;
    Ref<SceneObject> playBtn;
    Ref<SceneObject> pricePanel;

    static void describe(TypeInfo<WeaponStatus>& t);

    void onEnable() override;
    /// Shows the buy button and price panel while gun `gunID` is locked, the play button once owned.
    void updateGunStatus(int gunID);
};

} // namespace qf
