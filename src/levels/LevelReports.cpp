/*
 * Turns NPC deaths and headshots into changes of the live controller's counters.
 */
#include "levels/LevelReports.h"

#include "levels/LevelsController.h"

namespace qf {

namespace {
LevelsController* liveLevelsController() {
    return LevelsController::instence.get().get();
}
} // namespace

void reportNpcDeath(bool friendly) {
    LevelsController* controller = liveLevelsController();
    if (!controller) return;
    if (friendly) {
        // Counter and star fall together, so friendly deaths past the declared number cost
        // nothing.
        if (controller->levelsFriendly >= 1) {
            --controller->levelsFriendly;
            --controller->levelsStar;
        }
        return;
    }
    // Lowered before the check, which tests for zero or less.
    --controller->wavesEnemy;
    controller->checkIsLevelComplete();
}

void reportHeadshot() {
    if (LevelsController* controller = liveLevelsController()) ++controller->levelsHeadshot;
}

} // namespace qf
