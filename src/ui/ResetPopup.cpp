/*
 * Starts a new game by wiping the store, restoring the clock and loading the level, in that order,
 * so the load begins with the old progress already gone. Cancel only hides the prompt.
 */
#include "ui/ResetPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "ui/Loading.h"

namespace qf {

void ResetPopup::describe(TypeInfo<ResetPopup>& t) {
    t.field("Loadingpopup", &ResetPopup::Loadingpopup);
    t.handler("btnContinue", &ResetPopup::btnContinue);
    t.handler("btnCancel", &ResetPopup::btnCancel);
}

void ResetPopup::btnContinue() {
    engine().prefs().deleteAll();
    // The confirmation can be reached from the pause menu, so time must run at normal speed again.
    engine().clock().setTimeScale(1.0);
    if (SceneObject* o = Loadingpopup.get())
        if (auto* overlay = o->component<Loading>()) overlay->LoadLevel("Gameplay", 0.8f);
}

void ResetPopup::btnCancel() {
    object().setActive(false);
}

} // namespace qf
