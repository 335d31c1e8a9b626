#pragma once
// The hiding sight rule: no hiding zone lies in the neighbour's plain view from his post (where
// he stands when the level starts, `startPosition`, and goes back to) nearer than his sight range
// (`attackRange`): seen from his eye point (`eyeHeight` above the post), the middle of each zone's
// trigger must be farther than that or behind something his sight ray stops at (a solid collider
// on the layers of his sight mask). A zone he watches from a post is no escape: he sees the player
// walk into it.

#include "platform/scene/SceneError.h"

#include <vector>

namespace qf {

class SceneObject;

void checkHidingSight(const SceneObject& root, std::vector<SceneError>& errors);

} // namespace qf
