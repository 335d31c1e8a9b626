#pragma once
// The world bounds of an object's colliders, read from a scene that is built but not run (as the
// navigation geometry reads them), for the stealth rules' boxes: a gate's footprint, a trigger a
// player must step into.

#include "platform/navigation/NavBounds.h"

namespace qf {

class SceneObject;

enum class ColliderPick { Solid, Triggers, All };

/// The colliders on `object` and below it that `pick` selects; empty bounds when there are none.
NavBounds colliderBounds(const SceneObject& object, ColliderPick pick);

} // namespace qf
