#pragma once
// Awareness: how much the neighbours know of the player right now, as the HUD's eye shows it.
// Read from the NPC agents' public perception fields only; nothing here changes an agent.
//
//   Awareness a = mostAlarming(registry.liveNpcs(), engine.clock().time());

#include "platform/core/EnumTraits.h"

#include <vector>

namespace qf {

class AI;

enum class Awareness {
    Unaware,   ///< no hostile NPC has the player (or his lean point) as his target
    Searching, ///< one has, and is alert (before his `timeout`) without seeing him
    Seen,      ///< one has, and his last sight test saw him
};

template <>
struct EnumTraits<Awareness> {
    static constexpr std::array<EnumEntry<Awareness>, 3> entries{
        {{"Unaware", Awareness::Unaware}, {"Searching", Awareness::Searching}, {"Seen", Awareness::Seen}}};
};

/// What one NPC knows of the player at game time `now`.
Awareness awarenessOf(const AI& npc, double now);
/// The most alarming of what the NPCs know; Unaware with none.
Awareness mostAlarming(const std::vector<AI*>& npcs, double now);

} // namespace qf
