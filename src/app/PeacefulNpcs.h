#pragma once
// PeacefulNpcs: `play --peaceful`. Every NPC of each scene that loads joins the player's faction
// before it comes to life, so it walks its route but never goes after the player: for rehearsing
// a route through the house, and for scripted runs that show something other than the stealth.

#include "platform/core/EngineService.h"

namespace qf {

class PeacefulNpcs : public EngineService {
public:
    void onBeforeFirstCreate(SceneObject& newRoot) override;
};

} // namespace qf
