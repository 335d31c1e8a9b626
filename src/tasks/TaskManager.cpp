/*
 * Keeps the level's progress as one stored flag per chain index and drives the two endings.
 * TaskComplete stores the flag, looks for the next open task and tells the HUD; when none is left
 * it schedules GameComplete a second later. GameOver takes control from the player and schedules
 * GameOverDelay, which shows the hint. The stored flags, not isTaskComplete, decide what is open.
 * Tasks and the HUD reach this component through the instance set in onCreate.
 */
#include "tasks/TaskManager.h"

#include "camera/CameraControl.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/prefs/PrefKey.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Random.h"
#include "tasks/LevelServices.h"
#include "tasks/UIController.h"

namespace qf {

void TaskManager::describe(TypeInfo<TaskManager>& t) {
    t.field("player", &TaskManager::player);
    t.field("playerStartPosition", &TaskManager::playerStartPosition);
    t.field("playerMainCamera", &TaskManager::playerMainCamera);
    t.field("NeighbourCamera", &TaskManager::NeighbourCamera);
    t.field("enviroment", &TaskManager::enviroment);
    t.field("taskInfo", &TaskManager::taskInfo);
    t.classField("instance", TaskManager::instance);
    t.handler("TaskComplete", &TaskManager::TaskComplete);
    t.handler("FindNextTaskIndex", &TaskManager::FindNextTaskIndex);
    t.handler("GameComplete", &TaskManager::GameComplete);
    t.handler("GameOver", &TaskManager::GameOver);
    t.handler("GameOverDelay", &TaskManager::GameOverDelay);
}

// Task and UIController build their keys here too, so readers and writer agree on the name of a
// flag.
std::string TaskManager::taskKey(int taskNumber) {
    return prefKey("Task", taskNumber);
}

void TaskManager::onCreate() {
    if (auto* surroundings = enviroment.get()) surroundings->setActive(true);
    // Set before placePlayer switches the rig on, so that code run by that activation can already
    // reach the manager.
    instance = Ref<TaskManager>(this);
    placePlayer();
    // The player's damage entry starts the game over, whatever the source or amount.
    if (SceneObject* rig = player.get()) {
        if (auto* vitals = rig->componentInChildren<PlayerVitals>(true)) {
            // The hook looks the manager up at each hit instead of capturing this, so it keeps no
            // pointer to this component.
            vitals->addDamageHook([](float) {
                if (TaskManager* manager = TaskManager::instance.get().get()) manager->GameOver();
            });
        }
    }
}

void TaskManager::placePlayer() {
    SceneObject* rig = player.get();
    if (!rig) return;
    if (!playerStartPosition.empty()) {
        // The upper bound has to be exclusive: with three points the index must be 0, 1 or 2. If
        // the chosen entry is unset, the rig stays where it is.
        int index = engine().random().range(0, static_cast<int>(playerStartPosition.size()));
        if (Node* start = playerStartPosition[static_cast<std::size_t>(index)].get()) {
            rig->node().setPosition(start->position());
            rig->node().setRotation(start->rotation());
        }
    }
    // Comes last, so the rig already stands at its start point when it becomes active.
    rig->setActive(true);
}

// Finds the lowest open number, even when later tasks were done first: flags 1, 0, 1 give 1. An
// empty chain gives -1, just like a finished one.
int TaskManager::FindNextTaskIndex() const {
    PrefStore& prefs = engine().prefs();
    for (int k = 0; k < static_cast<int>(taskInfo.size()); ++k) {
        if (prefs.getInt(taskKey(k), 0) == 0) return k;
    }
    return -1;
}

void TaskManager::TaskComplete(int taskNumber) {
    if (taskNumber < 0 || taskNumber >= static_cast<int>(taskInfo.size())) return;
    taskInfo[static_cast<std::size_t>(taskNumber)].isTaskComplete = true;
    // Must be stored before the search below, or this same task could be found as the next one.
    engine().prefs().setInt(taskKey(taskNumber), 1);
    int next = FindNextTaskIndex();
    std::string nextText;
    if (next == -1) {
        engine().log().debug("All task Completed ");
        invoke(&TaskManager::GameComplete, 1.0);
    } else {
        // Left empty when the chain is done, which tells the HUD to hide its next-task texts.
        nextText = taskInfo[static_cast<std::size_t>(next)].taskDefination;
    }
    if (UIController* hud = UIController::instence.get().get()) hud->TaskComplete(nextText, taskNumber);
    logAnalyticsEvent("TaskComplete_" + std::to_string(next - 1));
}

void TaskManager::GameComplete() {
    // Empties the whole store and not only the task flags, so the chain is open again from task 0.
    engine().prefs().deleteAll();
    if (UIController* hud = UIController::instence.get().get()) {
        if (SceneObject* popup = hud->popupGameComplete.get()) popup->setActive(true);
    }
    logAnalyticsEvent("Game_Complete");
}

bool TaskManager::CompleteIfChainDone() {
    // The empty test is needed because FindNextTaskIndex returns -1 for an empty chain as well,
    // which would end the game at once.
    if (taskInfo.empty() || FindNextTaskIndex() != -1) return false;
    engine().log().debug("All task Completed ");
    GameComplete();
    return true;
}

void TaskManager::GameOver() {
    if (SceneObject* rig = playerMainCamera.get(); rig && !rig->children().empty()) {
        if (auto* control = rig->children().front()->component<CameraControl>()) {
            if (SceneObject* playerObject = control->playerObj.get()) {
                if (auto* input = playerObject->component<PlayerInputController>()) input->setEnabled(false);
            }
        }
    }
    if (SceneObject* camera = NeighbourCamera.get()) camera->setActive(true);
    invoke(&TaskManager::GameOverDelay, 1.0);
}

void TaskManager::GameOverDelay() {
    int next = FindNextTaskIndex();
    // The -1 case must be caught before indexing; the HUD then gets an empty hint.
    std::string hint = next == -1 ? std::string() : taskInfo[static_cast<std::size_t>(next)].taskHint;
    if (UIController* hud = UIController::instence.get().get()) hud->GameOver(hint);
    checkRateUs();
    logAnalyticsEvent("FailedOnTask_" + std::to_string(next - 1));
}

} // namespace qf
