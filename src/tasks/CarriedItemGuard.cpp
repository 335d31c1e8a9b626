/*
 * Moves active carried children of its object to the point reachableHandPosition finds, working it
 * out anew in each late update, so nothing is remembered between frames.
 */
#include "tasks/CarriedItemGuard.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "tasks/HandReach.h"
#include "tasks/pickupItem.h"

namespace qf {

void CarriedItemGuard::describe(TypeInfo<CarriedItemGuard>&) {}

void CarriedItemGuard::onLateUpdate() {
    for (const auto& child : object().children()) {
        SceneObject& item = *child;
        if (!item.activeSelf() || !pickupItem::isCarried(&item)) continue;
        item.node().setPosition(reachableHandPosition(item, node()));
    }
}

} // namespace qf
