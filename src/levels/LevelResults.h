#pragma once
// LevelResults: a completed level's result in the progress store, as the level-selection screen
// reads it (PrefsManager): "Completed", the better of the stored and the new stars (0 to
// Constants::totalStars), the better of the stored and the new time, and the next level opened.
// A better time is fewer seconds spent on a free-time level and more seconds left on a time-trial
// level; the first completion's time always counts.
//
//   storeLevelResult(1, LevelMode::FreeTime, 2, 75, 3);   // night 2 done in 75 s with 2 stars

#include "levels/LevelMode.h"

namespace qf {

void storeLevelResult(int level, LevelMode mode, int stars, int clockSeconds, int levelCount);

/// Whether `candidate` beats `best` on a level of this mode.
bool isBetterTime(LevelMode mode, int candidate, int best);

} // namespace qf
