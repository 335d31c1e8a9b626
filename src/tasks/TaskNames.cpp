/*
 * Registers the list of names as a field of the component.
 */
#include "tasks/TaskNames.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void TaskNames::describe(TypeInfo<TaskNames>& t) {
    t.field("names", &TaskNames::names);
}

} // namespace qf
