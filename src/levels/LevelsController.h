#pragma once
// LevelsController: the level controller's class-wide outcome flags, which the HUD and the kit's
// steps read and clear. The controller's own behaviour (level records, waves, the clock, stars)
// arrives with the level work; these flags are shared already.

#include "platform/core/ClassWide.h"

namespace qf {

class LevelsController {
public:
    static inline ClassWide<bool> isGameOver{false};
    static inline ClassWide<bool> isLevelComplete{false};
};

} // namespace qf
