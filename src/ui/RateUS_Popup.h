#pragma once
// RateUS_Popup: the rate-us prompt, one per run (it keeps its object across loads; a second one
// loaded later removes itself). The task manager runs CheckRateUS after each game over, and the
// prompt shows on every (displayPopupAfter + 1)-th occasion until the player rates.

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class RateUS_Popup : public Component {
public:
    static inline ClassWide<Ref<RateUS_Popup>> instance;
    static constexpr const char* isRated = "isRated"; ///< the store's key: 1 once the player chose to rate

    int displayPopupAfter = 3; ///< occasions that pass silently before the prompt shows
    Ref<SceneObject> popUp;
    int rateUScount = 0; ///< occasions since the prompt last showed; this run only

    static void describe(TypeInfo<RateUS_Popup>& t);

    void onCreate() override;

    void btnRateClick();
    void btnNoClick();
    void SetGameAsRated();
    bool CheckRateUS();
};

} // namespace qf
