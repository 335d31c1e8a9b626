// The progress wrappers' edge cases, through their public operations on an in-memory store.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "progress/Constants.h"
#include "progress/PrefsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace qf {
namespace {

std::string storedText(int value) {
    return std::to_string(value);
}

class ProgressStoreTest : public ::testing::Test {
protected:
    GameEngine engine{EngineConfig{.echoLog = false}};
    // Refers to the engine's own store, so `engine` must stay declared before it.
    PrefStore& prefs = engine.prefs();
};

// Runs the same reads twice, on the untouched store and after deleteAll, so a cleared store must
// read exactly like a new one.
TEST_F(ProgressStoreTest, FreshOrClearedStoreReadsTheKeyTableDefaults) {
    const std::pair<const char*, std::function<std::string()>> reads[] = {
        {"0", [] { return storedText(PrefsManager::getCurrentLevel()); }},
        {"1", [] { return storedText(PrefsManager::getSelectedGun()); }},
        {"0", [] { return storedText(PrefsManager::getTotalCash()); }},
        {"0", [] { return storedText(PrefsManager::getLevelsStars(1)); }},
        {"0", [] { return storedText(PrefsManager::getLevelBestTime(1)); }},
        {"Null", [] { return PrefsManager::getLevelCompleteStatus(0); }},
        {"", [] { return PrefsManager::getCurrentLevelStatus(1); }},
        {"", [] { return PrefsManager::getGunStatus(1); }},
        {"", [] { return PrefsManager::getFirstTimePlay(); }},
        {"100", [] { return storedText(Constants::Cash()); }},
        {"100", [] { return storedText(Constants::Coins()); }},
        {"1", [] { return storedText(Constants::IsSound()); }},
        {"10", [] { return storedText(Constants::playerXP()); }},
        {"1", [] { return storedText(Constants::playerLevel()); }},
        {"0", [] { return storedText(Constants().GetLevelStars(2)); }},
        {"1", [] { return storedText(Constants::isLevelLocked(1)); }},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "fresh store" : "after a clear");
        for (std::size_t i = 0; i < std::size(reads); ++i) {
            SCOPED_TRACE("read " + storedText(static_cast<int>(i)));
            EXPECT_EQ(reads[i].second(), reads[i].first);
        }
        // Everything the wrappers write, then the clear of game complete or a new game.
        PrefsManager::setSelectedGun(4);
        PrefsManager::setTotalCash(10000);
        PrefsManager::setLevelCompleteStatus(0, PrefsManager::completed);
        PrefsManager::setCurrentLevelStatus(1, PrefsManager::unLocked);
        PrefsManager::setGunStatus(1, PrefsManager::unLocked);
        PrefsManager::setFirstTimePlay(PrefsManager::no);
        // Values unlike the defaults, such as 5 against 100 for Cash, let the second pass notice a
        // key that survived the clear.
        Constants::Cash(5);
        Constants::Coins(5);
        Constants::IsSound(false);
        Constants::playerXP(500);
        Constants::UnlockNextLevel(0);
        prefs.deleteAll();
    }
}

// Both writers take an amount to add, not a new total, and the sum stops at the ends of int
// instead of wrapping: INT_MAX - 1 plus 10 gives INT_MAX. Totals below zero are kept, so 300 with
// -500 gives -200.
TEST_F(ProgressStoreTest, AddingWritersAddToTheStoredValueAndSaturate) {
    struct Case {
        const char* name;
        int before; // stored first, unless INT_MIN + 1 ("absent")
        int amount;
        int after;
    };
    // INT_MIN itself cannot mark absence, since the last case expects it as a result.
    constexpr int absent = INT_MIN + 1;
    const Case cases[] = {
        {"spending past zero", 300, -500, -200},
        {"from absent", absent, 50, 50},
        {"up to the largest int", INT_MAX - 1, 10, INT_MAX},
        {"down to the smallest int", INT_MIN + 5, -10, INT_MIN},
    };
    const std::pair<const char*, std::function<void(int)>> writers[] = {
        {"PlayerTotalCash", [](int amount) { PrefsManager::setTotalCash(amount); }},
        {"playerXP", [](int amount) { Constants::playerXP(amount); }},
    };
    for (const auto& [key, add] : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.name);
            // Both writers and all cases share one store, so the previous sum must go before the
            // absent case can start from nothing.
            prefs.deleteAll();
            if (c.before != absent) prefs.setInt(key, c.before);
            add(c.amount);
            EXPECT_EQ(prefs.getInt(key, absent), c.after);
        }
    }
}

// The pairs sit on both sides of the thresholds: 109 is still level 1 and 110 is level 2. Level 11
// is the highest, even for INT_MAX, and negative experience gives -1.
TEST_F(ProgressStoreTest, PlayerLevelFromExperience) {
    const std::pair<int, int> cases[] = {{9, 0},        {10, 1},    {109, 1},    {110, 2},      {309, 2},
                                         {310, 3},      {19999, 9}, {20000, 10}, {4999999, 10}, {5000000, 11},
                                         {INT_MAX, 11}, {0, 0},     {-1, -1},    {INT_MIN, -1}};
    for (auto [experience, level] : cases) {
        SCOPED_TRACE("experience " + storedText(experience));
        // Set directly, because Constants::playerXP would add to the previous case's experience.
        prefs.setInt("playerXP", experience);
        EXPECT_EQ(Constants::playerLevel(), level);
        // The level found counts as reached and the one above does not, even at the ends: 12 is
        // out of reach at INT_MAX, and 0 at -1.
        EXPECT_TRUE(Constants::isXpReached(level));
        EXPECT_FALSE(Constants::isXpReached(level + 1));
    }
}

TEST_F(ProgressStoreTest, LevelLocks) {
    EXPECT_FALSE(Constants::isLevelLocked(0));
    // Level 0 is open without a key and stays open with a stored 0.
    prefs.setInt("Level0", 0);
    EXPECT_FALSE(Constants::isLevelLocked(0));
    EXPECT_TRUE(Constants::isLevelLocked(3));

    EXPECT_TRUE(Constants::UnlockNextLevel(2));
    EXPECT_EQ(prefs.getInt("Level3", -1), 1);
    EXPECT_FALSE(Constants::isLevelLocked(3));
    // Unlocking level 3 does not touch level 2, which has no key and stays locked. The repeated
    // call returns false because level 3 is already open.
    EXPECT_TRUE(Constants::isLevelLocked(2));
    EXPECT_FALSE(Constants::UnlockNextLevel(2));

    prefs.setInt("Level5", 7); // any non-zero value unlocks, and is left alone
    EXPECT_FALSE(Constants::isLevelLocked(5));
    EXPECT_FALSE(Constants::UnlockNextLevel(4));
    EXPECT_EQ(prefs.getInt("Level5"), 7);

    EXPECT_TRUE(Constants::UnlockNextLevel(-1)); // unlocks level 0, which never was locked
    EXPECT_EQ(prefs.getInt("Level0"), 1);
    // The number after INT_MAX is formed without int overflow: the key ends in 2147483648, not in
    // the wrapped negative number.
    EXPECT_TRUE(Constants::UnlockNextLevel(INT_MAX));
    EXPECT_TRUE(prefs.hasKey("Level2147483648"));
    EXPECT_FALSE(prefs.hasKey("Level-2147483648"));
}

// With no star1 key, setLevelStars returns its argument limited to at most 3 and stores nothing: 4
// and 100 give 3, while -2 passes unchanged.
TEST_F(ProgressStoreTest, LevelStarsOfConstantsReadOnly) {
    Constants constants;
    const std::pair<int, int> absentCases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {100, 3}, {-2, -2}};
    for (auto [stars, result] : absentCases) {
        SCOPED_TRACE("stars " + storedText(stars));
        EXPECT_EQ(constants.setLevelStars(1, stars), result);
        EXPECT_FALSE(prefs.hasKey("star1"));
    }
    prefs.setInt("star1", 2);
    // With a key present the stored 2 comes back, not the 3 passed in.
    EXPECT_EQ(constants.setLevelStars(1, 3), 2);
    EXPECT_EQ(constants.GetLevelStars(1), 2);
    EXPECT_EQ(constants.GetLevelStars(2), 0);
    EXPECT_EQ(prefs.getInt("Level1Stars"), 0) << "the star keys of Constants are not PrefsManager's";
}

TEST_F(ProgressStoreTest, TheGameReachesTheCurrentEnginesStore) {
    PrefsManager::setSelectedGun(2);
    {
        // Constructing an engine makes it the current one, so the static functions now see a new
        // store, where SelectedGun reads its default 1 rather than 2.
        GameEngine other{EngineConfig{.echoLog = false}};
        EXPECT_EQ(PrefsManager::getSelectedGun(), 1);
        PrefsManager::setSelectedGun(3);
        EXPECT_EQ(other.prefs().getInt("SelectedGun"), 3);
    }
    // Makes the fixture's engine current again once `other` is gone; its store still holds 2,
    // untouched by the 3 written to the other one.
    engine.makeCurrent();
    EXPECT_EQ(PrefsManager::getSelectedGun(), 2);
}

} // namespace
} // namespace qf
