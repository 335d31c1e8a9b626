#pragma once
// TaskInfo: the record of one task of the level's chain, authored in the scene.

#include "platform/core/Describable.h"

#include <string>

namespace qf {

struct TaskInfo {
    std::string taskDefination = "Enter Definition of task"; ///< shown in the list and the popups
    std::string taskHint = "Don't Let Neighbour See You!";   ///< shown on game over when this task is next
    bool isTaskComplete = false;                             ///< this run only; the stored flag is the truth

    static void describe(TypeInfo<TaskInfo>& t);
};

} // namespace qf
