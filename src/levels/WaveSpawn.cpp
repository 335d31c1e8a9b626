/*
 * Looks up a spawner on creation if none was set, then asks it for all of its NPCs in one go.
 */
#include "levels/WaveSpawn.h"

#include "npc/NpcSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace qf {

void WaveSpawn::describe(TypeInfo<WaveSpawn>& t) {
    t.field("spawner", &WaveSpawn::spawner).field("count", &WaveSpawn::count);
}

void WaveSpawn::onCreate() {
    if (!spawner) spawner = object().component<NpcSpawner>();
    NpcSpawner* from = spawner.get();
    if (!from) {
        engine().log().warning("levels: " + object().path() + " has no NpcSpawner to bring its wave in");
        return;
    }
    // With `count` at zero or below the loop makes nothing.
    for (int i = 0; i < count; ++i) from->SpawnNPC();
}

} // namespace qf
