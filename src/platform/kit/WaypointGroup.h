#pragma once
// WaypointGroup: a patrol route from the first-person kit, an ordered list of waypoint nodes.
// NPCs patrol it back and forth (0, 1, 2, 1, 0, ...); an NPC's `firstWaypoint` counts from 1.
// The waypoints are usually children of the group's object, listed in the order walked:
//
//   NeighbourRoute: WaypointGroup { waypoints [NeighbourRoute/Garden, NeighbourRoute/Kitchen] }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <vector>

namespace qf {

class WaypointGroup : public Component {
public:
    std::vector<Ref<Node>> waypoints;

    static void describe(TypeInfo<WaypointGroup>& t);

    /// The index of `waypoint`'s first occurrence in the list, or -1.
    int indexOf(const Node& waypoint) const;
};

} // namespace qf
