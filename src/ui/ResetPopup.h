#pragma once
// ResetPopup: the new-game confirmation. Continue wipes the whole preference store (progress,
// balances, the rate-us flag, the consent answer, the settings) and enters the level afresh
// through the loading overlay.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class ResetPopup : public Component {
public:
    Ref<SceneObject> Loadingpopup; ///< the loading overlay, with its Loading

    static void describe(TypeInfo<ResetPopup>& t);

    void btnContinue();
    void btnCancel();
};

} // namespace qf
