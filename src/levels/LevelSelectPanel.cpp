/*
 * Switches its own object on and off through two handlers, and makes sure on enabling that level 0
 * is stored as unlocked.
 */
#include "levels/LevelSelectPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "progress/PrefsManager.h"

namespace qf {

void LevelSelectPanel::describe(TypeInfo<LevelSelectPanel>& t) {
    t.handler("Show", &LevelSelectPanel::Show);
    t.handler("Close", &LevelSelectPanel::Close);
}

void LevelSelectPanel::onEnable() {
    // Compared first, so a store that already has the status is not written again.
    if (PrefsManager::getCurrentLevelStatus(0) != PrefsManager::unLocked) {
        PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    }
}

void LevelSelectPanel::Show() {
    object().setActive(true);
}

void LevelSelectPanel::Close() {
    object().setActive(false);
}

} // namespace qf
