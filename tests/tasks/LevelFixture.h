#pragma once
// A small level built in code: a task manager with a chain of tasks, a HUD with its popups and a
// task-list row template, a player rig with vitals and input, a camera rig, a neighbour camera.

#include "camera/CameraControl.h"
#include "levels/LevelsController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"
#include "tasks/TaskManager.h"
#include "tasks/UIController.h"

namespace qf::test {

class LevelTest : public EngineTest {
protected:
    /// Builds the level with `taskCount` tasks and `startCount` start points, then installs it.
    void buildLevel(int taskCount = 4, int startCount = 1) {
        SceneObject& player = make("Player");
        player.tag = "Player";
        player.setActive(false);
        vitals = &player.addComponent<PlayerVitals>();
        input = &player.addComponent<PlayerInputController>();
        SceneObject& cameraRig = make("CameraRig");
        SceneObject& mainCamera = make("MainCamera", &cameraRig);
        mainCamera.addComponent<CameraControl>().playerObj = &player;
        neighbourCamera = &make("NeighbourCamera");
        neighbourCamera->setActive(false);
        SceneObject& surroundings = make("Surroundings");
        surroundings.setActive(false);
        buildHud();
        SceneObject& managerObject = make("Managers");
        manager = &managerObject.addComponent<TaskManager>();
        manager->player = &player;
        manager->playerMainCamera = &cameraRig;
        manager->NeighbourCamera = neighbourCamera;
        manager->enviroment = &surroundings;
        for (int i = 0; i < startCount; ++i) {
            SceneObject& point = make("Start" + std::to_string(i));
            point.node().setLocalPosition({static_cast<float>(10 * i), 0.0f, -5.0f});
            manager->playerStartPosition.push_back(&point.node());
        }
        for (int i = 0; i < taskCount; ++i) {
            manager->taskInfo.push_back({"Task " + std::to_string(i), "Hint " + std::to_string(i), false});
        }
        addToLevel();
        install();
    }

    /// Adds a fixture's own objects to the level, after the rest is built and before it loads.
    virtual void addToLevel() {}

    void buildHud() {
        SceneObject& hudObject = make("HUD");
        hud = &hudObject.addComponent<UIController>();
        auto popup = [&](const char* name) {
            SceneObject& o = make(name, &hudObject);
            o.setActive(false);
            return &o;
        };
        hud->popupGameStart = popup("PopupGameStart");
        hud->popupPause = popup("PopupPause");
        hud->popupGameOver = popup("PopupGameOver");
        hud->gameOverMessage = &make("Message", hud->popupGameOver.get()).addComponent<UiText>();
        hud->popupTaskComplete = popup("PopupTaskComplete");
        hud->txtNextTask = &make("Next", hud->popupTaskComplete.get()).addComponent<UiText>();
        hud->txtTaskDone = &make("Done", hud->popupTaskComplete.get()).addComponent<UiText>();
        hud->popupGameComplete = popup("PopupGameComplete");
        hud->popupTasks = popup("PopupTasks");
        hud->taskcontainer = &make("Rows", hud->popupTasks.get());
        hud->completedAct = {"ui/done.png"};
        hud->UncompleteAct = {"ui/open.png"};
        templates_ = engine.makeContainer("templates");
        SceneObject& row = engine.createObject("TaskRow", templates_.get());
        row.addComponent<UiImage>();
        engine.createObject("Back", &row);
        engine.createObject("Description", &row).addComponent<UiText>();
        engine.createObject("Number", &row).addComponent<UiText>();
        engine.createObject("Frame", &row);
        SceneObject& mark = engine.createObject("Mark", &row);
        mark.addComponent<UiImage>();
        mark.setActive(false);
        hud->taskPrefab = &row;
    }

    /// The first frame freezes the level behind the start popup; then the player taps start.
    void startLevel() {
        frames(1);
        hud->OnCLickLevelStart();
    }
    SceneObject& row(std::size_t i) { return *hud->taskcontainer->children().at(i); }
    int flag(int task) { return engine.prefs().getInt(TaskManager::taskKey(task), 0); }
    void setFlag(int task) { engine.prefs().setInt(TaskManager::taskKey(task), 1); }
    void advance(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    TaskManager* manager = nullptr;
    UIController* hud = nullptr;
    PlayerVitals* vitals = nullptr;
    PlayerInputController* input = nullptr;
    SceneObject* neighbourCamera = nullptr;

private:
    std::unique_ptr<SceneObject> templates_;
};

} // namespace qf::test
