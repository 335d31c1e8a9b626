#pragma once
// FreeCash: the main menu's free-cash popup. It offers cash for one rewarded video, asks the
// advertising manager for it and tells the player whether one is coming; the cash itself comes
// with the video's finish event (AdsManager).

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class UiText;

class FreeCash : public Component {
public:
    int reward = 0;
    Ref<SceneObject> popupViewAddsConfirmation;
    Ref<SceneObject> popupGetReward;
    Ref<SceneObject> popupRewardNotAvailble;
    Ref<UiText> cash; ///< the offered amount, inside popupGetReward

    static void describe(TypeInfo<FreeCash>& t);

    /// Each time the popup is shown: back to the offer.
    void onEnable() override;

    void btnViewAdd();
    void btnClosePopup();
};

} // namespace qf
