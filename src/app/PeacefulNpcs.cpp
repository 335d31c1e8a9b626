/*
 * As a new root arrives, puts its AI components in faction 1 and clears huntPlayer.
 */
#include "app/PeacefulNpcs.h"

#include "npc/AI.h"
#include "platform/core/SceneObject.h"

namespace qf {

void PeacefulNpcs::onBeforeFirstCreate(SceneObject& newRoot) {
    for (AI* ai : newRoot.componentsInChildren<AI>(true)) {
        ai->factionNum = 1;
        ai->huntPlayer = false;
    }
}

} // namespace qf
