/*
 * Loads from the store on every call, so each scene gets the latest saved values.
 */
#include "ui/PlayerSettingsService.h"

#include "platform/core/Engine.h"
#include "ui/PlayerSettings.h"

namespace qf {

void PlayerSettingsService::onBeforeFirstCreate(SceneObject&) {
    PlayerSettings::load(engine_.prefs()).apply(engine_);
}

} // namespace qf
