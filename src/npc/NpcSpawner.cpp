/*
 * Copies an NPC prefab at the spawner's place, sets the copy up and sends it on its way. The
 * settings are written into the copy's AI before AI::SpawnNPC is called, sendOff then gives the
 * first order, and the NPC joins the list last. The AI also gets a reference back to this spawner,
 * and RemoveNPC takes an NPC off the list again.
 */
#include "npc/NpcSpawner.h"

#include "npc/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/WaypointGroup.h"

#include <algorithm>

namespace qf {

void NpcSpawner::describe(TypeInfo<NpcSpawner>& t) {
    t.field("NPCPrefab", &NpcSpawner::NPCPrefab).field("huntPlayer", &NpcSpawner::huntPlayer);
    t.field("waypointGroup", &NpcSpawner::waypointGroup).field("firstWaypoint", &NpcSpawner::firstWaypoint);
    t.field("spawnedNPCs", &NpcSpawner::spawnedNPCs);
    t.handler("SpawnNPC", &NpcSpawner::SpawnNPC);
    t.handler("RemoveNPC", &NpcSpawner::RemoveNPC);
}

Ref<AI> NpcSpawner::SpawnNPC() {
    const SceneObject* templ = NPCPrefab.get();
    if (!templ) {
        engine().log().warning("npc: spawner " + object().path() + " has no NPCPrefab to copy");
        return nullptr;
    }
    SceneObject& copy = engine().instantiate(*templ, nullptr, node().position(), node().rotation());
    AI* ai = copy.componentInChildren<AI>(true);
    if (!ai) {
        engine().log().warning("npc: spawner " + object().path() + ": its NPCPrefab \"" + templ->name +
                               "\" has no AI");
        return nullptr;
    }
    ai->NPCSpawnerComponent = this;
    // Only ever switched on here, so a prefab that already hunts stays a hunter; sendOff goes by
    // the spawner's own flag.
    if (huntPlayer) ai->huntPlayer = true;
    ai->spawned = true;
    ai->waypointGroup = waypointGroup;
    ai->walkOnPatrol = false;
    ai->firstWaypoint = firstWaypoint;
    ai->standWatch = false;
    ai->SpawnNPC();
    sendOff(*ai);
    spawnedNPCs.push_back(ai);
    return ai;
}

void NpcSpawner::sendOff(AI& ai) {
    if (huntPlayer) {
        // This order uses the player's position at the moment of the spawn and is not updated here
        // as he moves.
        if (const Node* player = ai.playerTransform.get()) ai.GoToPosition(player->position(), true);
        return;
    }
    const WaypointGroup* group = waypointGroup.get();
    if (!group) return;
    // The route's list is counted from 0 here, as the spawner's order has always done.
    if (firstWaypoint < 0 || firstWaypoint >= static_cast<int>(group->waypoints.size())) return;
    if (const Node* waypoint = group->waypoints[static_cast<std::size_t>(firstWaypoint)].get()) {
        ai.GoToPosition(waypoint->position(), true);
    }
}

void NpcSpawner::RemoveNPC(Ref<AI> npc) {
    // Empty entries go as well, so a call with an empty `npc` just tidies the list.
    std::erase_if(spawnedNPCs, [&](const Ref<AI>& entry) { return !entry || entry.get() == npc.get(); });
}

} // namespace qf
