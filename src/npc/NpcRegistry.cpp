/*
 * Keeps the list of NPC agents and settles whom an NPC goes after. FindClosestTarget has
 * nearestTargetNpc pick the best NPC, weighs it against the player and writes the winner straight
 * into the asking agent. An entry may have gone empty or may name a disabled or leaving NPC, so
 * searches and orders pass the list through usable() first. Unregister takes an NPC off the list
 * for good.
 */
#include "npc/NpcRegistry.h"

#include "npc/AI.h"
#include "npc/Factions.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/services/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace qf {

namespace {

constexpr float proneFactor = 0.75f;

} // namespace

void NpcRegistry::describe(TypeInfo<NpcRegistry>& t) {
    t.field("Npcs", &NpcRegistry::Npcs);
    t.handler("MoveFollowers", &NpcRegistry::MoveFollowers);
}

namespace {
/// The NPC an entry names, if it can still be used. One the spawn roll removed is still listed
/// until its destruction at the frame's end.
AI* usable(const Ref<AI>& entry) {
    AI* npc = entry.get();
    return npc && npc->enabled() && !npc->isLeaving() ? npc : nullptr;
}
} // namespace

std::vector<AI*> NpcRegistry::liveNpcs() const {
    std::vector<AI*> out;
    liveNpcs(out);
    return out;
}

void NpcRegistry::liveNpcs(std::vector<AI*>& out) const {
    out.clear();
    for (const Ref<AI>& entry : Npcs) {
        if (AI* npc = usable(entry)) out.push_back(npc);
    }
}

// With `range` 20 and a sneakRangeMod of 0.5, a crouched player is noticed within 10 m and a prone
// one within 7.5 m (0.75 × 0.5 × 20). Once he has been heard, or when there is no body controller
// to ask, the full range applies.
float NpcRegistry::playerDetectionRange(const AI& npc, float range) {
    const PlayerBodyController* body = npc.FPSWalker.get();
    if (npc.heardPlayer || !body) return range;
    if (body->prone) return proneFactor * npc.sneakRangeMod * range;
    if (body->crouched) return npc.sneakRangeMod * range;
    return range;
}

AI* NpcRegistry::nearestTargetNpc(const AI& npc, glm::vec3 position, float range, int faction,
                                  float& distance) const {
    AI* nearest = nullptr;
    // Infinity lets the first NPC in range win the comparison, and it is what the caller gets when
    // there is none.
    distance = std::numeric_limits<float>::infinity();
    for (const Ref<AI>& entry : Npcs) { // every step of every NPC: no list made for it
        AI* other = usable(entry);
        if (!other || other == &npc || !targetsFaction(faction, other->factionNum)) continue;
        const float d = glm::distance(other->node().position(), position);
        if (d <= range && d < distance) { // ties keep the earlier one
            nearest = other;
            distance = d;
        }
    }
    return nearest;
}

void NpcRegistry::FindClosestTarget(SceneObject& npcObj, AI& npc, glm::vec3 position, float range,
                                    int faction) {
    (void)npcObj; // the agent is on it; the agent itself carries everything the search needs
    float candidateDistance = 0.0f;
    AI* candidate = nearestTargetNpc(npc, position, range, faction, candidateDistance);
    if (const Node* player = npc.playerTransform.get(); player && targetsPlayerUnprovoked(faction)) {
        const float d = glm::distance(player->position(), position);
        // The player has to be strictly nearer, so at equal distance the NPC is chosen.
        const bool nearer = d < playerDetectionRange(npc, range) && (!candidate || d < candidateDistance);
        // A hunter takes the player at whatever distance, even past a nearer candidate. Faction 1
        // does not get this far, because the check above shuts it out.
        if (nearer || npc.huntPlayer) {
            npc.target = npc.playerTransform;
            // Has to be cleared: NpcAttack looks at TargetAIComponent before `target` and would
            // otherwise strike at the former NPC target.
            npc.TargetAIComponent = nullptr;
            npc.targetEyeHeight = npc.playerAimHeight();
            return;
        }
    }
    if (!candidate) return;
    npc.TargetAIComponent = candidate;
    npc.target = &candidate->node();
    npc.targetEyeHeight = candidate->eyeHeight;
    npc.lastVisibleTargetPosition = candidate->eyePoint();
}

void NpcRegistry::Unregister(const AI& npc) {
    // Entries whose NPC is already gone are swept out in the same pass.
    std::erase_if(Npcs, [&](const Ref<AI>& entry) { return !entry || entry.get() == &npc; });
}

void NpcRegistry::MoveFollowers(glm::vec3 position) {
    bool answered = false;
    for (AI* npc : liveNpcs()) {
        if (npc->factionNum != 1 || npc->leadPlayer || !(npc->followPlayer || npc->orderedMove)) continue;
        npc->GoToPosition(position, true);
        npc->followPlayer = false;
        // One voice for each order: an NPC without clips still runs, but leaves the answer to the
        // next one.
        if (answered || (npc->moveToFx1.empty() && npc->moveToFx2.empty())) continue;
        npc->playVoice(engine().random().value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2, -1.0f, 0.0f);
        answered = true;
    }
}

} // namespace qf
