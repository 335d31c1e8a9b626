#pragma once
// WaveSpawn: brings a wave's helpers in from an NPC spawner when the wave starts. It sits below
// the wave's parent, which the level controller switches on at the wave's turn; the first time
// it is switched on it has its spawner make `count` NPCs.
//
//   Night2/Waves/Helpers/BackGate: NpcSpawner { NPCPrefab "$Helper", huntPlayer true }, WaveSpawn { count 2 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class NpcSpawner;

class WaveSpawn : public Component {
public:
    Ref<NpcSpawner> spawner; ///< on this object when unset
    int count = 1;

    static void describe(TypeInfo<WaveSpawn>& t);

    void onCreate() override;
};

} // namespace qf
