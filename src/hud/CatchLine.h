#pragma once
// The line under the game-over hint that says how the neighbour found the player, from the
// Detection his senses noted (npc/Detection.h) and the room the player stood in then:
//
//   catchLine({.sense = Saw, .distance = 6.6f}, "the kitchen")  ->  "He saw you in the kitchen from 7 m"
//   catchLine({.sense = HeardShot, .distance = 12.2f}, "")      ->  "He heard your shot from 12 m"

#include "npc/Detection.h"

#include <string>
#include <string_view>

namespace qf {

/// Empty for Sense::None (he never found the player: no line). `place` is a room's title, or empty
/// outside every room; distances are rounded to whole metres, 1 m at the least.
std::string catchLine(const Detection& detection, std::string_view place);

} // namespace qf
