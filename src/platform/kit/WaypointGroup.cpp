/*
 * Exposes the route's list as a named field and looks waypoints up by node identity, comparing
 * addresses rather than contents.
 */
#include "platform/kit/WaypointGroup.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void WaypointGroup::describe(TypeInfo<WaypointGroup>& t) {
    t.field("waypoints", &WaypointGroup::waypoints);
}

int WaypointGroup::indexOf(const Node& waypoint) const {
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i].get() == &waypoint) return static_cast<int>(i);
    }
    return -1;
}

} // namespace qf
