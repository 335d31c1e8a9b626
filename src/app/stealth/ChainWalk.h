#pragma once
// Walks a level's task chain on its navigation mesh from each start point, the way a player must:
// task after task in chain order, through only the gates (ChainGates.h) the tasks done so far have
// opened, breaking a glass pane once a throwable item (a carried item with a rigid body) and the
// pane are both within reach. It reports two rules:
//
// - reach: an object of the next task, or (with the whole chain done) a carried item or a
//   waypoint of the neighbour's route, lies beyond the player's reach from a start point;
// - glass: a pane that stands before the next task could only be broken with an item, but no
//   throwable item is within reach before it.
//
// A start point is a node in the task manager's `playerStartPosition`; the level switches its
// `enviroment` on before placing the player there, and so does the walk (LevelMesh.h).

#include "platform/scene/SceneError.h"

#include <vector>

namespace qf {

class SceneObject;
struct NavigationSettings;

void walkTaskChain(const SceneObject& root, const NavigationSettings& settings,
                   std::vector<SceneError>& errors);

} // namespace qf
