#pragma once
// NpcRegistry: every NPC agent of the scene, on the object named "NPC Manager". Each AI adds
// itself when it starts; a destroyed or dead one is never used again. The patrol and watch
// routines ask it for the closest target: the player, within a range that shrinks while he
// crouches (sneakRangeMod × range) or lies prone (0.75 × that) until the NPC has heard him, or
// the nearest NPC of a faction this one goes after (Factions.h).
//
//   NPC Manager: NpcRegistry

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class AI;

class NpcRegistry : public Component {
public:
    std::vector<Ref<AI>> Npcs; ///< in the order they started

    static void describe(TypeInfo<NpcRegistry>& t);

    /// Points `npc` at the player or at the nearest NPC it goes after within `range` of
    /// `position`; with neither, its target stays as it was.
    void FindClosestTarget(SceneObject& npcObj, AI& npc, glm::vec3 position, float range, int faction);
    /// The player's detection range for `npc`: `range`, less while he crouches or lies prone.
    static float playerDetectionRange(const AI& npc, float range);
    /// The player's order to his followers: every friendly NPC that follows him or was sent
    /// somewhere (not one that leads him) runs to `position` and stays; the first with a reply
    /// answers, heard everywhere.
    void MoveFollowers(glm::vec3 position);
    /// Takes an NPC off the list (it died).
    void Unregister(const AI& npc);
    /// The registered NPCs that can still be used, in order.
    std::vector<AI*> liveNpcs() const;
    /// The same into `out` (cleared first), which keeps its storage: for what asks every frame.
    void liveNpcs(std::vector<AI*>& out) const;

private:
    AI* nearestTargetNpc(const AI& npc, glm::vec3 position, float range, int faction, float& distance) const;
};

} // namespace qf
