#pragma once
// NpcAttack: the NPC's grab, on the NPC beside its AI. Fire reaches from the NPC's eye point
// toward the agent's `lastVisibleTargetPosition`: when that point lies within `reach` and the
// first solid thing on the way belongs to the target (the player, whatever part of him the NPC
// aimed at, or the NPC it targets), the target's damage entry takes `damage` with this NPC as
// the attacker. For the player that entry is the vitals', whose first step is the game over.
// Anything else on the way (a wall, a door) takes the blow instead, and nothing is hurt.
//
//   Neighbour: NpcAttack { reach 2.4, damage 100 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace qf {

class AI;

class NpcAttack : public Component {
public:
    float damage = 100.0f; ///< health points a landed attack takes
    float reach = 2.5f;    ///< m from the eye point to the aimed point
    int hitMask = -1;      ///< layer bits the attack meets (triggers never count)

    // State.
    Ref<SceneObject> lastHit; ///< what the last attack landed on; none after a miss
    float lastFireTime = -1000.0f;

    static void describe(TypeInfo<NpcAttack>& t);

    /// One attack; returns whether it landed on the target.
    bool Fire();

private:
    SceneObject* victim(const AI& ai) const;
    bool land(AI& ai, SceneObject& who);

    std::vector<RaycastHit> hits_;
};

} // namespace qf
