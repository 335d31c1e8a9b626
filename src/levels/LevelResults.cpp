/*
 * Merges a finished run into the stored progress, keeping the better stars and the better time
 * separately, so they may come from different runs.
 */
#include "levels/LevelResults.h"

#include "progress/Constants.h"
#include "progress/PrefsManager.h"

#include <algorithm>

namespace qf {

// Strict on both sides: an equal time is not better and causes no write.
bool isBetterTime(LevelMode mode, int candidate, int best) {
    return mode == LevelMode::FreeTime ? candidate < best : candidate > best;
}

void storeLevelResult(int level, LevelMode mode, int stars, int clockSeconds, int levelCount) {
    const bool completedBefore = PrefsManager::getLevelCompleteStatus(level) == PrefsManager::completed;
    // The selection screen shows as many star images as are stored: never more than it has.
    const int earned = std::clamp(stars, 0, Constants::totalStars);
    // Stored stars count only after an earlier completion: 3 stored and 1 earned keeps 3.
    const int kept = completedBefore ? std::max(earned, PrefsManager::getLevelsStars(level)) : earned;
    PrefsManager::setLevelsStars(level, kept);
    const int seconds = std::max(clockSeconds, 0);
    if (!completedBefore || isBetterTime(mode, seconds, PrefsManager::getLevelBestTime(level))) {
        PrefsManager::setLevelBestTime(level, seconds);
    }
    PrefsManager::setLevelCompleteStatus(level, PrefsManager::completed);
    PrefsManager::setCurrentLevelStatus(level, PrefsManager::unLocked);
    // The last level has no successor: with three levels, level 2 gives 3 < 3 and unlocks nothing.
    if (level + 1 < levelCount) {
        PrefsManager::setCurrentLevelStatus(level + 1, PrefsManager::unLocked);
        Constants::UnlockNextLevel(level);
    }
}

} // namespace qf
