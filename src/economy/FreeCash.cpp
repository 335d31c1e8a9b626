/*
 * Switches a popup between an offer, a granted notice and an unavailable notice. Enabling it
 * brings back the offer; btnViewAdd then asks AdsManager for a video and picks the notice by its
 * answer. No balance is changed here.
 */
#include "economy/FreeCash.h"

#include "economy/AdsManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiText.h"

#include <string>

namespace qf {

namespace {
void show(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}
} // namespace

void FreeCash::describe(TypeInfo<FreeCash>& t) {
    t.field("reward", &FreeCash::reward);
    t.field("popupViewAddsConfirmation", &FreeCash::popupViewAddsConfirmation);
    t.field("popupGetReward", &FreeCash::popupGetReward);
    t.field("popupRewardNotAvailble", &FreeCash::popupRewardNotAvailble);
    t.field("cash", &FreeCash::cash);
    t.handler("btnViewAdd", &FreeCash::btnViewAdd);
    t.handler("btnClosePopup", &FreeCash::btnClosePopup);
}

void FreeCash::onEnable() {
    show(popupViewAddsConfirmation, true);
    show(popupRewardNotAvailble, false);
    show(popupGetReward, false);
}

void FreeCash::btnViewAdd() {
    AdsManager* ads = AdsManager::Instance();
    // A missing manager ends in the same notice as a refused video, since the null test
    // short-circuits the call.
    if (ads && ads->ShowRewardedAd("cash", reward)) {
        if (UiText* t = cash.get()) t->text = std::to_string(reward);
        show(popupGetReward, true);
    } else {
        show(popupRewardNotAvailble, true);
    }
    show(popupViewAddsConfirmation, false);
}

void FreeCash::btnClosePopup() {
    // Hiding the own object is enough, as onEnable resets the panels at the next showing.
    object().setActive(false);
}

} // namespace qf
