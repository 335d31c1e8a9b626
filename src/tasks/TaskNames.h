#pragma once
// TaskNames: the level's objects a task's texts name, beside the Task they belong to. A
// description such as "take the brick from the shed" sends the player to look for a shed: the
// level author lists "Garden/Shed" here, and `quietfoot check` makes sure that object exists in
// the level and that the task's description or hint still names it (each word of its name, as
// "FuseBox" is "fuse box"), so that a renamed room or a rewritten text is found before a player
// looks for a place that is not there. It does nothing while the game runs.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class TaskNames : public Component {
public:
    std::vector<std::string> names; ///< object paths from the top of the scene: rooms, props, places

    static void describe(TypeInfo<TaskNames>& t);
};

} // namespace qf
