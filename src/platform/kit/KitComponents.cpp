#include "platform/kit/KitComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kit/BreakableObject.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"

namespace qf {

void registerKitComponents(TypeRegistry& types) {
    types.add<PlayerVitals>("PlayerVitals");
    types.add<PlayerInputController>("PlayerInputController");
    types.add<PlayerBodyController>("PlayerBodyController");
    types.add<PlayerLookController>("PlayerLookController");
    types.add<BreakableObject>("BreakableObject");
}

} // namespace qf
