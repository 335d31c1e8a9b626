/*
 * Gives the type registry the component types of the NPC subsystem, each under its class name as a
 * string.
 */
#include "npc/NpcComponents.h"

#include "npc/AI.h"
#include "npc/DamageReceiver.h"
#include "npc/DamageZone.h"
#include "npc/MoveTrigger.h"
#include "npc/NpcAttack.h"
#include "npc/NpcRegistry.h"
#include "npc/NpcSpawner.h"
#include "npc/PlayerUseAction.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

// A new NPC component type needs its own line here before the registry can know it by name.
void registerNpcComponents(TypeRegistry& types) {
    types.add<AI>("AI");
    types.add<NpcRegistry>("NpcRegistry");
    types.add<NpcAttack>("NpcAttack");
    types.add<DamageReceiver>("DamageReceiver");
    types.add<DamageZone>("DamageZone");
    types.add<NpcSpawner>("NpcSpawner");
    types.add<MoveTrigger>("MoveTrigger");
    types.add<PlayerUseAction>("PlayerUseAction");
}

} // namespace qf
