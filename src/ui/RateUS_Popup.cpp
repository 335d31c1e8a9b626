/*
 * Counts occasions and shows the rating prompt once enough have passed, from a single instance
 * that is kept across loads. The count lives in memory, while the isRated flag lives in the store
 * and stops the counting as long as it is set.
 */
#include "ui/RateUS_Popup.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "ui/PageLinks.h"

namespace qf {

void RateUS_Popup::describe(TypeInfo<RateUS_Popup>& t) {
    t.classField("instance", RateUS_Popup::instance);
    t.field("displayPopupAfter", &RateUS_Popup::displayPopupAfter);
    t.field("popUp", &RateUS_Popup::popUp);
    t.field("rateUScount", &RateUS_Popup::rateUScount);
    t.handler("btnRateClick", &RateUS_Popup::btnRateClick);
    t.handler("btnNoClick", &RateUS_Popup::btnNoClick);
    t.handler("SetGameAsRated", &RateUS_Popup::SetGameAsRated);
    t.handler("CheckRateUS", &RateUS_Popup::CheckRateUS);
}

void RateUS_Popup::onCreate() {
    // The first instance registers itself; a later one destroys its whole object, not just this
    // component.
    RateUS_Popup* registered = instance.get().get();
    if (!registered) {
        instance = Ref<RateUS_Popup>(this);
        engine().keepAcrossLoads(object());
    } else if (registered != this) {
        engine().destroy(object());
    }
}

void RateUS_Popup::btnRateClick() {
    openPage(engine(), storePageOfThisApp(engine()));
    // The flag records the press of the button, not that a rating was given.
    SetGameAsRated();
    btnNoClick();
}

void RateUS_Popup::btnNoClick() {
    if (SceneObject* o = popUp.get()) o->setActive(false);
}

void RateUS_Popup::SetGameAsRated() {
    engine().prefs().setInt(isRated, 1);
}

bool RateUS_Popup::CheckRateUS() {
    if (engine().prefs().getInt(isRated, 0) != 0) return false;
    ++rateUScount;
    // With displayPopupAfter at 3, the first three calls count 1, 2, 3 and return false; the
    // fourth reaches 4, resets the count and shows the prompt.
    if (rateUScount <= displayPopupAfter) return false;
    rateUScount = 0;
    if (SceneObject* o = popUp.get()) o->setActive(true);
    return true;
}

} // namespace qf
