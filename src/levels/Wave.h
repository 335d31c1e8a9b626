#pragma once
// Wave: one wave of a level's NPCs, authored in the scene. Its NPCs sit below `waveParent`, which
// stays inactive until the wave starts.

#include "platform/core/Describable.h"
#include "platform/core/Ref.h"

namespace qf {

class SceneObject;

struct Wave {
    Ref<SceneObject> waveParent;
    int levelsEnemy = 0;    ///< hostile NPCs to beat before the next wave
    int levelsFriendly = 0; ///< friendly NPCs to keep alive

    static void describe(TypeInfo<Wave>& t);
};

} // namespace qf
