#pragma once
// TaskManager: owns the level's task chain. At level start it switches the surroundings on and
// places the player at a random start point; it records finished tasks as "Task"+N flags in the
// preference store, finds the next open task, completes the game when none is left, and runs the
// game-over sequence when the player is caught. Reach it through `TaskManager::instance`.

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "tasks/TaskInfo.h"

#include <string>
#include <vector>

namespace qf {

class TaskManager : public Component {
public:
    static inline ClassWide<Ref<TaskManager>> instance;

    Ref<SceneObject> player;                    ///< the player rig; placed and activated at start
    std::vector<Ref<Node>> playerStartPosition; ///< possible start points; at least one
    Ref<SceneObject> playerMainCamera;          ///< its first child carries CameraControl
    Ref<SceneObject> NeighbourCamera;           ///< shows the catch; inactive until game over
    Ref<SceneObject> enviroment;                ///< the level's surroundings; activated at start
    std::vector<TaskInfo> taskInfo;             ///< the chain; a task's number is its index

    static void describe(TypeInfo<TaskManager>& t);

    void onCreate() override;

    void TaskComplete(int taskNumber);
    int FindNextTaskIndex() const;
    void GameComplete();
    /// At level start: a chain with every task done completes the game now. That happens when the
    /// level was left in the second between the last task and the game's delayed completion,
    /// which would otherwise leave every flag set and no task object in the level. True if so.
    bool CompleteIfChainDone();
    void GameOver();
    void GameOverDelay();

    static std::string taskKey(int taskNumber);

    /// Puts the player at one of the start points, chosen at random, and switches him on.
    void placePlayer();
};

} // namespace qf
