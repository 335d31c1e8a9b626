#pragma once
// CarriedItemGuard: on the hand anchor. A carried item has its collider off, so nothing stops it
// from hanging inside a wall the player stands against; each frame this pulls the shown item back
// toward the player's body until it is clear of solid geometry (HandReach.h), and lets it out to
// the anchor again once there is room.
//
// It runs in onLateUpdate; placed after the player's camera in the scene (as the hand rig is),
// it sees the anchor where this frame's camera put it.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class CarriedItemGuard : public Component {
public:
    static void describe(TypeInfo<CarriedItemGuard>& t);

    void onLateUpdate() override;
};

} // namespace qf
