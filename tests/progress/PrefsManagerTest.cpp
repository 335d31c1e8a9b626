/*
 * Runs each row of a table of writer calls against an engine of its own and checks the value in
 * three places: the engine's store, the prefs file, and the matching reader. The rows call static
 * functions of PrefsManager and Constants that are given no engine, so they work only while the
 * loop's engine is the current one. PrefsManager's writers must reach the file at once, while
 * those of Constants must not have changed it by the time it is checked.
 */
#include "progress/PrefsManager.h"
#include "app/EngineAssembly.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "progress/Constants.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>

namespace qf {
namespace {

using test::valueOnDisk;

std::string text(int value) {
    return std::to_string(value);
}

// Gives the text that valueOnDisk is compared with: the int 3 becomes "3" and the string "No"
// stays as it is. A value of another kind would make std::get throw.
std::string diskText(const PrefValue& value) {
    const int* number = std::get_if<int>(&value);
    return number ? text(*number) : std::get<std::string>(value);
}

// One writer of the key table: the key and value it must store, whether it flushes, and a reader
// that must give the value back.
struct WriterCase {
    const char* name;
    std::function<void()> write;
    std::string key;
    PrefValue stored;
    bool flushed;
    std::function<std::string()> read;
    // Kept apart from `stored` because a reader may translate: UnlockNextLevel(2) stores 1 under
    // Level3, and isLevelLocked(3) then gives 0.
    std::string readBack;
};

const WriterCase writerCases[] = {
    {"setLevelsStars", [] { PrefsManager::setLevelsStars(2, 3); }, "Level2Stars", 3, true,
     [] { return text(PrefsManager::getLevelsStars(2)); }, "3"},
    {"setLevelBestTime, negative index", [] { PrefsManager::setLevelBestTime(-1, 40); }, "Level-1BestTime",
     40, true, [] { return text(PrefsManager::getLevelBestTime(-1)); }, "40"},
    {"setFirstTimePlay", [] { PrefsManager::setFirstTimePlay(PrefsManager::no); }, "FirstTimePlayer",
     std::string("No"), true, [] { return PrefsManager::getFirstTimePlay(); }, "No"},
    {"setTotalCash", [] { PrefsManager::setTotalCash(25); }, "PlayerTotalCash", 25, true,
     [] { return text(PrefsManager::getTotalCash()); }, "25"},
    {"setCurrentLevel", [] { PrefsManager::setCurrentLevel(4); }, "CurrentLevel", 4, true,
     [] { return text(PrefsManager::getCurrentLevel()); }, "4"},
    {"setLevelCompleteStatus", [] { PrefsManager::setLevelCompleteStatus(10, PrefsManager::completed); },
     "Level10CompleteStatus", std::string("Completed"), true,
     [] { return PrefsManager::getLevelCompleteStatus(10); }, "Completed"},
    {"setCurrentLevelStatus", [] { PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked); },
     "CurrentLevel0Status", std::string("Unlocked"), true,
     [] { return PrefsManager::getCurrentLevelStatus(0); }, "Unlocked"},
    {"setSelectedGun", [] { PrefsManager::setSelectedGun(3); }, "SelectedGun", 3, true,
     [] { return text(PrefsManager::getSelectedGun()); }, "3"},
    {"setGunStatus", [] { PrefsManager::setGunStatus(1, PrefsManager::unLocked); }, "SetGun1Status",
     std::string("Unlocked"), true, [] { return PrefsManager::getGunStatus(1); }, "Unlocked"},
    {"Cash", [] { Constants::Cash(70); }, "Cash", 70, false, [] { return text(Constants::Cash()); }, "70"},
    {"Cash below zero stores 0", [] { Constants::Cash(-5); }, "Cash", 0, false,
     [] { return text(Constants::Cash()); }, "0"},
    {"Coins below zero stores 0", [] { Constants::Coins(-3); }, "Coins", 0, false,
     [] { return text(Constants::Coins()); }, "0"},
    {"IsSound off", [] { Constants::IsSound(false); }, "Sound", 0, false,
     [] { return text(Constants::IsSound()); }, "0"},
    {"IsSound on", [] { Constants::IsSound(true); }, "Sound", 1, false,
     [] { return text(Constants::IsSound()); }, "1"},
    {"playerXP adds to 0, not to the read default", [] { Constants::playerXP(50); }, "playerXP", 50, false,
     [] { return text(Constants::playerXP()); }, "50"},
    {"UnlockNextLevel", [] { Constants::UnlockNextLevel(2); }, "Level3", 1, false,
     [] { return text(Constants::isLevelLocked(3)); }, "0"},
};

TEST(PrefsManagerTest, WritersUseTheirKeyAndOnlyPrefsManagerFlushes) {
    for (const WriterCase& c : writerCases) {
        SCOPED_TRACE(c.name);
        // A new folder and engine for each row keep the rows apart: two of them write Cash, two
        // write Sound, and the playerXP row gets 50 only if nothing was stored before. The folder
        // is declared first so that it outlives the engine using it.
        test::PrefsTestFolder folder;
        GameEngine engine({.dataDir = folder.path(), .echoLog = false});
        c.write();
        PrefStore& prefs = engine.prefs();
        // No row stores INT_MIN, so a missing key fails here instead of passing as a value.
        if (const int* number = std::get_if<int>(&c.stored)) {
            EXPECT_EQ(prefs.getInt(c.key, INT_MIN), *number);
        } else {
            EXPECT_EQ(prefs.getString(c.key, "absent"), std::get<std::string>(c.stored));
        }
        // For an unflushed row the key must be missing from the file, although the store already
        // gave its value above.
        EXPECT_EQ(valueOnDisk(folder.file(), c.key),
                  c.flushed ? std::optional(diskText(c.stored)) : std::nullopt);
        EXPECT_EQ(c.read(), c.readBack);
    }
}

} // namespace
} // namespace qf
