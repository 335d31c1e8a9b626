#pragma once
// The NPC rules `quietfoot check` applies to a scene: each AI has the pieces it works with (a
// navigation agent, an attack, a damage receiver), its `firstWaypoint` lies within its waypoint
// group, and the NPCs and their waypoints stand on the scene's navigation mesh.

namespace qf {

class SceneManager;

void registerNpcSceneRules(SceneManager& scenes);

} // namespace qf
