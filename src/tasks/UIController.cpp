/*
 * Runs the level's popups, task list and time scale. onStart freezes the clock, then either
 * finishes an already completed chain or shows the start popup and builds one list row per task;
 * the button handlers later switch popups and let time run again. The task manager calls
 * TaskComplete and GameOver, and both schedule a delayed follow-up. Rows are found again by task
 * number, which relies on their order in the container. Scene references are checked before use,
 * so an unset one just skips its part.
 */
#include "tasks/UIController.h"

#include "levels/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tasks/HudTexts.h"
#include "tasks/TaskManager.h"

namespace qf {

namespace {
void show(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

void setText(const Ref<UiText>& label, const std::string& text) {
    if (UiText* t = label.get()) t->text = text;
}

/// The component `T` on child `index` of `row`, or none when the row lacks that child.
template <class T>
T* onChild(SceneObject& row, std::size_t index) {
    // The index is tested first because a row may have fewer children than the layout expects.
    return index < row.children().size() ? row.children()[index]->component<T>() : nullptr;
}
} // namespace

void UIController::describe(TypeInfo<UIController>& t) {
    t.field("popupGameStart", &UIController::popupGameStart);
    t.field("popupPause", &UIController::popupPause);
    t.field("popupGameOver", &UIController::popupGameOver);
    t.field("gameOverMessage", &UIController::gameOverMessage);
    t.field("popupTaskComplete", &UIController::popupTaskComplete);
    t.field("txtNextTask", &UIController::txtNextTask);
    t.field("txtTaskDone", &UIController::txtTaskDone);
    t.field("popupGameComplete", &UIController::popupGameComplete);
    t.field("popupTasks", &UIController::popupTasks);
    t.field("taskcontainer", &UIController::taskcontainer);
    t.field("taskPrefab", &UIController::taskPrefab);
    t.field("completedAct", &UIController::completedAct);
    t.field("UncompleteAct", &UIController::UncompleteAct);
    t.field("taskNeedToComplete", &UIController::taskNeedToComplete);
    t.field("pickupButtun", &UIController::pickupButtun);
    t.field("dropButtun", &UIController::dropButtun);
    t.field("ShuffleButton", &UIController::ShuffleButton);
    t.classField("instence", UIController::instence);
    t.field("currentTaskLine", &UIController::currentTaskLine);
    t.handler("ShowStartLevel", &UIController::ShowStartLevel);
    t.handler("InitilizeTaskPopup", &UIController::InitilizeTaskPopup);
    t.handler("OnCLickLevelStart", &UIController::OnCLickLevelStart);
    t.handler("OnCLickPause", &UIController::OnCLickPause);
    t.handler("OnCLickUnPause", &UIController::OnCLickUnPause);
    t.handler("OnClickShowTaskPanel", &UIController::OnClickShowTaskPanel);
    t.handler("OnClickHideTaskPanel", &UIController::OnClickHideTaskPanel);
    t.handler("OnClickShowPopup", &UIController::OnClickShowPopup);
    t.handler("OnCLickReplay", &UIController::OnCLickReplay);
    t.handler("OnCLickHome", &UIController::OnCLickHome);
    t.handler("OnVideoComplete", &UIController::OnVideoComplete);
    t.handler("TaskComplete", &UIController::TaskComplete);
    t.handler("DisablecompletePopup", &UIController::DisablecompletePopup);
    t.handler("GameOver", &UIController::GameOver);
    t.handler("timeZero", &UIController::timeZero);
}

// The scale belongs to the engine's clock rather than to this component, so the last caller's
// value stays until someone sets another.
void UIController::setTimeScale(double scale) {
    engine().clock().setTimeScale(scale);
}

void UIController::onCreate() {
    instence = Ref<UIController>(this);
    PrefStore& prefs = engine().prefs();
    if (prefs.getInt("isFirstTime", 0) == 0) prefs.setInt("isFirstTime", 1);
}

void UIController::onStart() {
    // Time stands still from here on; OnCLickLevelStart, or replay and home after a finished
    // chain, sets it back to 1.
    setTimeScale(0.0);
    TaskManager* finished = TaskManager::instance.get().get();
    // Asked before anything is built, because CompleteIfChainDone clears the store and the list
    // would then show each task as open.
    if (finished && finished->CompleteIfChainDone()) {
        show(popupGameStart, false); // the game-complete popup offers replay and home
        return;
    }
    ShowStartLevel();
    InitilizeTaskPopup();
    if (TaskManager* manager = TaskManager::instance.get().get()) {
        const int next = manager->FindNextTaskIndex();
        // With no open task, as in an empty chain, next is -1 and the empty text hides the line.
        showCurrentTask(next >= 0 ? manager->taskInfo[static_cast<std::size_t>(next)].taskDefination : "");
    }
}

// The line is hidden or shown by the headline taken from the description, not by the description
// itself. Its label is the first child, and a line without one is still switched.
void UIController::showCurrentTask(const std::string& description) {
    SceneObject* line = currentTaskLine.get();
    if (!line) return;
    const std::string headline = taskHeadline(description);
    if (auto* label = onChild<UiText>(*line, 0)) label->text = headline;
    line->setActive(!headline.empty());
}

void UIController::ShowStartLevel() {
    show(popupGameStart, true);
}

// Appends rows in chain order, so that child i of the container is task i; TaskComplete depends on
// this. It does not clear old rows, so a second call would add a second set and should not be made
// on a filled container.
void UIController::InitilizeTaskPopup() {
    TaskManager* manager = TaskManager::instance.get().get();
    SceneObject* container = taskcontainer.get();
    SceneObject* row = taskPrefab.get();
    if (!manager || !container || !row) return;
    PrefStore& prefs = engine().prefs();
    for (std::size_t i = 0; i < manager->taskInfo.size(); ++i) {
        SceneObject& copy = engine().instantiate(*row, container);
        // Read from the store, since isTaskComplete only knows about this run.
        int done = prefs.getInt(TaskManager::taskKey(static_cast<int>(i)), 0);
        // Child 4 exists only when there are at least five children.
        if (copy.children().size() > 4) {
            SceneObject& mark = *copy.children()[4];
            if (auto* image = mark.component<UiImage>())
                image->sprite = done == 1 ? completedAct : UncompleteAct;
            // Only a finished task switches its mark on; for an open one the mark keeps the active
            // state it has in the template.
            if (done == 1) mark.setActive(true);
        }
        if (auto* text = onChild<UiText>(copy, 1)) text->text = manager->taskInfo[i].taskDefination;
        if (auto* number = onChild<UiText>(copy, 2)) number->text = std::to_string(i);
    }
}

void UIController::OnCLickLevelStart() {
    setTimeScale(1.0);
    show(popupGameStart, false);
}

void UIController::OnCLickPause() {
    setTimeScale(0.0);
    show(popupPause, true);
}

void UIController::OnCLickUnPause() {
    setTimeScale(1.0);
    show(popupPause, false);
}

void UIController::OnClickShowTaskPanel() {
    // Opening the panel stops time just as the pause popup does, and hiding it sets the scale to
    // 1.
    show(popupTasks, true);
    setTimeScale(0.0);
}

void UIController::OnClickHideTaskPanel() {
    setTimeScale(1.0);
    show(popupTasks, false);
}

void UIController::OnClickShowPopup(Ref<SceneObject> popup) {
    show(popup, true);
}

void UIController::OnCLickReplay() {
    // Time must run again before the level is left, because the popups that offer replay appear
    // while it is stopped.
    setTimeScale(1.0);
    engine().service<SceneManager>().loadAsync(engine().service<SceneManager>().activeSceneName());
}

void UIController::OnCLickHome() {
    setTimeScale(1.0);
    show(popupPause, false);
    // Home loads the fixed scene "Main", whereas replay loads whichever scene is active.
    engine().service<SceneManager>().loadAsync("Main");
}

void UIController::OnVideoComplete() {
    show(popupGameOver, false);
    // This flag is shared by the whole class LevelsController, not held by this HUD, so hiding the
    // popup alone would leave it as it was.
    LevelsController::isGameOver = false;
}

// NextTask is empty when the chain is done; the next-task label and the current-task line are then
// hidden, while the popup still appears.
void UIController::TaskComplete(const std::string& NextTask, int tasknumber) {
    setText(txtNextTask, NextTask);
    if (UiText* next = txtNextTask.get()) next->object().setActive(!NextTask.empty());
    setText(txtTaskDone, NextTask);
    show(popupTaskComplete, true);
    showCurrentTask(NextTask);
    if (SceneObject* container = taskcontainer.get()) {
        // The number is checked for being negative before the cast, which would turn -1 into a
        // huge index. Row 2 is task 2 only while the container holds nothing but the task rows.
        if (tasknumber >= 0 && static_cast<std::size_t>(tasknumber) < container->children().size()) {
            SceneObject& row = *container->children()[static_cast<std::size_t>(tasknumber)];
            // This changes the image on the row itself, not the mark on child 4.
            if (auto* image = row.component<UiImage>()) image->sprite = completedAct;
        }
    }
    // The popup closes itself after four seconds of game time, so a pause in between keeps it open
    // longer.
    invoke(&UIController::DisablecompletePopup, 4.0);
}

void UIController::DisablecompletePopup() {
    show(popupTaskComplete, false);
}

// The freeze comes a second after the popup. As the manager already waits a second before calling
// this, a player caught at 0 sees the popup at 1 and time stops at 2.
void UIController::GameOver(const std::string& message) {
    setText(gameOverMessage, message);
    show(popupGameOver, true);
    invoke(&UIController::timeZero, 1.0);
}

void UIController::timeZero() {
    setTimeScale(0.0);
}

} // namespace qf
