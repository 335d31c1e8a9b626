/*
 * Stores the unlocked status for level index 0 on creation and at every enable, writing only when
 * the stored value differs, so repeated calls change nothing.
 */
#include "levels/FirstLevelOpen.h"

#include "platform/core/TypeInfo.h"
#include "progress/PrefsManager.h"

namespace qf {

namespace {
void openFirstLevel() {
    if (PrefsManager::getCurrentLevelStatus(0) != PrefsManager::unLocked) {
        PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    }
}
} // namespace

void FirstLevelOpen::describe(TypeInfo<FirstLevelOpen>&) {}

void FirstLevelOpen::onCreate() {
    openFirstLevel();
}

void FirstLevelOpen::onEnable() {
    openFirstLevel();
}

} // namespace qf
