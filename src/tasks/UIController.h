#pragma once
// UIController: the level's HUD. It freezes the level behind the start popup until the player taps
// start, builds the task list from the chain and the stored flags, shows the task-complete, pause
// and game-over popups, and offers replay and home. It also owns the objects other parts show and
// hide (pickup, drop and shuffle buttons, the need-to-complete message, the game-complete popup).
// Reach it through `UIController::instence`.

#include "platform/core/Asset.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>

namespace qf {

class UiText;

class UIController : public Component {
public:
    static inline ClassWide<Ref<UIController>> instence;

    Ref<SceneObject> popupGameStart;
    Ref<SceneObject> popupPause;
    Ref<SceneObject> popupGameOver;
    Ref<UiText> gameOverMessage; ///< the hint for the next task
    Ref<SceneObject> popupTaskComplete;
    Ref<UiText> txtNextTask; ///< the next task's description
    Ref<UiText> txtTaskDone; ///< also the next task's description
    Ref<SceneObject> popupGameComplete;
    Ref<SceneObject> popupTasks;
    Ref<SceneObject> taskcontainer; ///< parent of the task list rows, holding nothing else
    Ref<SceneObject> taskPrefab;    ///< one row: child 1 text, child 2 number, child 4 status image
    SpriteRef completedAct;
    SpriteRef UncompleteAct;
    Ref<SceneObject> taskNeedToComplete; ///< its first child carries a UiText
    Ref<SceneObject> pickupButtun;
    Ref<SceneObject> dropButtun;
    Ref<SceneObject> ShuffleButton;
    /// Optional: the one line that names the task to do now (its headline), its first child carrying
    /// the UiText; hidden when no task is left.
    Ref<SceneObject> currentTaskLine;

    static void describe(TypeInfo<UIController>& t);

    void onCreate() override;
    void onStart() override;

    void ShowStartLevel();
    void InitilizeTaskPopup();
    void OnCLickLevelStart();
    void OnCLickPause();
    void OnCLickUnPause();
    void OnClickShowTaskPanel();
    void OnClickHideTaskPanel();
    void OnClickShowPopup(Ref<SceneObject> popup);
    void OnCLickReplay();
    void OnCLickHome();
    void OnVideoComplete();
    void TaskComplete(const std::string& NextTask, int tasknumber);
    void DisablecompletePopup();
    void GameOver(const std::string& message);
    void timeZero();

private:
    void setTimeScale(double scale);
    void showCurrentTask(const std::string& description);
};

} // namespace qf
