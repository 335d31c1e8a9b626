/*
 * Makes the level component types known to the type registry under the names given here, and
 * declares how the level kinds relate.
 */
#include "levels/LevelsComponents.h"

#include "levels/HoldInputButton.h"
#include "levels/Level.h"
#include "levels/LevelHud.h"
#include "levels/LevelSelectPanel.h"
#include "levels/LevelSelection.h"
#include "levels/LevelsController.h"
#include "levels/LoadLevel.h"
#include "levels/WaveSpawn.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerLevelsComponents(TypeRegistry& types) {
    types.add<Level>("Level");
    types.add<LevelTimeTrial>("LevelTimeTrial");
    types.add<LevelFreeTime>("LevelFreeTime");
    // LevelsController asks a level's object for a Level, while scenes place one of its two kinds;
    // these calls tell the registry that both are Levels.
    types.derives<LevelTimeTrial, Level>();
    types.derives<LevelFreeTime, Level>();
    types.add<LevelsController>("LevelsController");
    types.add<LevelHud>("LevelHud");
    types.add<WaveSpawn>("WaveSpawn");
    types.add<LevelSelection>("LevelSelection");
    types.add<LoadLevel>("LoadLevel");
    types.add<LevelSelectPanel>("LevelSelectPanel");
    types.add<HoldInputButton>("HoldInputButton");
}

} // namespace qf
