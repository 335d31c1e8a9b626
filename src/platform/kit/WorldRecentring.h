#pragma once
// WorldRecentring: keeps the numbers small on a large level, on the player object (optional). When
// the player strays more than `recenterDistance` metres (horizontally) from the world origin, the
// whole world, the loaded scene and the kept objects, shifts so that the player stands over the
// origin again; heights are kept. Bodies are carried along with their velocities and colliders
// follow at once. `lastRecenterTime` tells the camera to jump with the world rather than glide.
// Not for levels with a navigation mesh, which does not move.
//
//   Player: WorldRecentring { recenterDistance 500 }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

namespace qf {

class WorldRecentring : public Component {
public:
    float recenterDistance = 1000.0f;  ///< m from the origin that triggers a shift; 0 or less: never
    float lastRecenterTime = -1000.0f; ///< game time of the last shift (-1000: none yet)

    static void describe(TypeInfo<WorldRecentring>& t);

    /// Shifts the world so that the player stands over the origin, now.
    void Recenter();

    void onUpdate() override;
};

} // namespace qf
