/*
 * Registers the HUD's component types under the names given here, so renaming one means changing
 * whatever refers to it by that name.
 */
#include "hud/HudComponents.h"

#include "hud/AwarenessIndicator.h"
#include "hud/CaptionLine.h"
#include "hud/CatchExplanation.h"
#include "hud/Room.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerHudComponents(TypeRegistry& types) {
    types.add<AwarenessIndicator>("AwarenessIndicator");
    types.add<CaptionLine>("CaptionLine");
    types.add<CatchExplanation>("CatchExplanation");
    types.add<Room>("Room");
}

} // namespace qf
