#pragma once
// The task names rule: every object a task's TaskNames lists (the rooms and things its description
// and hint send the player to) exists in the level, and the task's texts still name it: each word
// of the object's name ("HallCloset": "hall", "closet") appears in the description or the hint.

#include "platform/scene/SceneError.h"

#include <vector>

namespace qf {

class SceneObject;

void checkTaskNames(const SceneObject& root, std::vector<SceneError>& errors);

} // namespace qf
