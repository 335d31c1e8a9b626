/*
 * Gives the fields of a task record the names they are registered under.
 */
#include "tasks/TaskInfo.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void TaskInfo::describe(TypeInfo<TaskInfo>& t) {
    t.field("taskDefination", &TaskInfo::taskDefination);
    t.field("taskHint", &TaskInfo::taskHint);
    t.field("isTaskComplete", &TaskInfo::isTaskComplete);
}

} // namespace qf
