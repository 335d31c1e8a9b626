/*
 * Ties each component class of the kit to the name it has in the type registry. One call to
 * registerKitComponents adds them all to the registry passed in, and nothing is kept here between
 * calls. A new kit component needs both its include and its line below.
 */
#include "platform/kit/KitComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/GroundSurface.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerFootsteps.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/ThirdPersonModel.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/kit/WeaponSway.h"
#include "platform/kit/WorldRecentring.h"

namespace qf {

void registerKitComponents(TypeRegistry& types) {
    // The names are plain strings, so renaming a class leaves its registered name as it was until
    // the string is changed too.
    types.add<PlayerVitals>("PlayerVitals");
    types.add<PlayerInputController>("PlayerInputController");
    types.add<PlayerBodyController>("PlayerBodyController");
    types.add<PlayerLookController>("PlayerLookController");
    types.add<PlayerFootsteps>("PlayerFootsteps");
    types.add<GroundSurface>("GroundSurface");
    // Damageable has no line of its own: it is an abstract interface, reached through components
    // such as this one.
    types.add<BreakableObject>("BreakableObject");
    types.add<WeaponBehaviour>("WeaponBehaviour");
    types.add<PlayerWeapons>("PlayerWeapons");
    types.add<WeaponSway>("WeaponSway");
    types.add<AimAndBob>("AimAndBob");
    types.add<CameraAnimationCarrier>("CameraAnimationCarrier");
    types.add<WorldRecentring>("WorldRecentring");
    types.add<ThirdPersonModel>("ThirdPersonModel");
    types.add<WaypointGroup>("WaypointGroup");
}

} // namespace qf
