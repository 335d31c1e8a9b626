#pragma once
// LevelHud: the level's part of the HUD. In play it shows the night, its clock (time left on a
// time-trial level, time spent on a free-time one) and the stars still held. When the level
// controller reports an outcome it freezes the level and shows it: the level-complete popup
// (stars, time, best time; next, replay, home), or the level-failed popup with the reason. A
// catch already has the task HUD's game-over popup; there the level only adds its line
// (`caughtNote`), so one popup shows. Reach it through `LevelHud::instance`.

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class LevelsController;
class UiText;

class LevelHud : public Component {
public:
    static inline ClassWide<Ref<LevelHud>> instance;

    Ref<SceneObject> clockPanel; ///< shown while a level is played
    Ref<UiText> clockText;
    std::vector<Ref<SceneObject>> clockStars; ///< the first k shown for the k stars held
    Ref<SceneObject> popupLevelComplete;
    Ref<UiText> completeTitle;
    std::vector<Ref<SceneObject>> completeStars;
    Ref<UiText> completeTime;
    Ref<UiText> completeBest;
    Ref<SceneObject> nextButton; ///< hidden on the last level
    Ref<SceneObject> popupLevelFailed;
    Ref<UiText> failedReason;
    Ref<UiText> caughtNote;    ///< on the task HUD's game-over popup
    Ref<UiText> nightBriefing; ///< on the start popup: the level's start message

    static void describe(TypeInfo<LevelHud>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void ShowLevelComplete(LevelsController& controller);
    void ShowLevelFailed(LevelsController& controller);
    void OnClickNextLevel();

    /// "m:ss" for whole seconds (negative counts as 0).
    static std::string clockFace(int seconds);

private:
    void freeze();
    void refreshClock(const LevelsController& controller);

    int shownTime_ = -1;
    int shownStars_ = -1;
};

} // namespace qf
