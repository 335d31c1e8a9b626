#pragma once
// The stealth rules `quietfoot check` applies to a level with a task chain (docs/checks.md): the
// task graph (TaskGraphRule.h), the chain walked on the navigation mesh from every start point
// (ChainWalk.h: the reach and glass rules), hiding zones out of the neighbour's sight from his
// posts (HidingSightRule.h), and the names a task's texts rely on (TaskNamesRule.h).

namespace qf {

class SceneManager;

void registerStealthSceneRules(SceneManager& scenes);

} // namespace qf
