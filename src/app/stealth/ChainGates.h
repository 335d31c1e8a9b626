#pragma once
// The gates of a level's task chain: the places the navigation mesh lets agents through that a
// player may not pass until the chain opens them. Every NavArea of kind Door is one (the neighbour
// has the keys; the player has not), and so is the solid prop of a NavArea of kind LeftOut (agents
// step over the fallen shelf; the player bumps into it), except an agent's own body. A gate opens when the
// first task that hides it (in its `disableObjectsOnCompletion`, or being its own task object) is done, or,
// for a breakable pane tagged "Glass" on it or below it, once a throwable item is within reach to break it.

#include "platform/navigation/NavBounds.h"

#include <vector>

namespace qf {

class SceneObject;
struct NavigationSettings;

struct ChainGate {
    const SceneObject* object = nullptr; ///< the object that carries the NavArea
    NavBounds box;                       ///< barred while it is shut
    int openedByTask = -1;               ///< the first task whose completion hides it; -1 for none
    const SceneObject* pane = nullptr;   ///< a breakable pane tagged "Glass" that a throw opens
};

std::vector<ChainGate> chainGates(const SceneObject& root, const NavigationSettings& settings);

} // namespace qf
