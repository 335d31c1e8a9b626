#pragma once
// Who an NPC of a faction goes after. Faction 1 is friendly to the player; 2 and 3 are hostile.
//
//   own 1: NPCs of 2 and 3, never the player unprovoked
//   own 2: NPCs of 1 and 3, and the player
//   own 3: NPCs of every faction but 3, and the player
//   other: no NPCs, the player

namespace qf {

constexpr bool targetsFaction(int own, int other) {
    switch (own) {
    case 1:
        return other == 2 || other == 3;
    case 2:
        return other == 1 || other == 3;
    case 3:
        return other != 3;
    default:
        return false;
    }
}

/// Whether the registry's search may pick the player for an NPC of this faction.
constexpr bool targetsPlayerUnprovoked(int own) {
    return own != 1;
}

} // namespace qf
