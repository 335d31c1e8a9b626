#pragma once
// The task graph rule: every task number a task object carries, or names in `dependsOnTask`,
// lies within the task manager's `taskInfo` (a task object may also carry -1, no task), every
// task has an object that completes it, and the dependencies have no cycle, so that the chain can always be
// finished. A cycle is named by the tasks along it ("task 2 -> task 4 -> task 2").

#include "platform/scene/SceneError.h"

#include <vector>

namespace qf {

class SceneObject;

void checkTaskGraph(const SceneObject& root, std::vector<SceneError>& errors);

} // namespace qf
