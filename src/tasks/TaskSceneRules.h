#pragma once
// The level's own rules that `quietfoot check` applies to a scene on top of the file format: a
// task manager needs start points, and the task list's row template needs the children the HUD
// fills in (a text at child 1 and 2, an image at child 4, an image on the row itself).

namespace qf {

class SceneManager;

void registerTasksSceneRules(SceneManager& scenes);

} // namespace qf
