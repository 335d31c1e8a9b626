#pragma once
// NpcSpawner: makes NPCs from a template at its own position and rotation. Each new NPC is told
// it was spawned, given this spawner's route (or the hunt), spawned again in that mode and sent
// running: to the player when hunting, else to the waypoint at index `firstWaypoint` of the
// route's list. The new NPC's own set-up already ran as it was copied, in the template's mode,
// so it spawns twice. A spawned NPC that dies leaves `spawnedNPCs`.
//
//   BackGate: NpcSpawner { NPCPrefab "$Neighbour", waypointGroup NeighbourRoute, firstWaypoint 2 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class AI;
class WaypointGroup;

class NpcSpawner : public Component {
public:
    Ref<SceneObject> NPCPrefab; ///< the template copied; its AI may sit on a child
    bool huntPlayer = false;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    std::vector<Ref<AI>> spawnedNPCs;

    static void describe(TypeInfo<NpcSpawner>& t);

    /// Makes one NPC; returns it, or none (no template, or no AI in it).
    Ref<AI> SpawnNPC();
    void RemoveNPC(Ref<AI> npc);

private:
    void sendOff(AI& ai);
};

} // namespace qf
