/*
 * Reads and writes economy and progression values in the current engine's preference store,
 * supplying a default wherever a key is absent. Nothing is cached here, so each call sees the
 * store's present value. Player level is not stored but worked out from the experience on each
 * request.
 */
#include "progress/Constants.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefKey.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <climits>

namespace qf {

namespace {

// Looked up on each call, so an engine must be current before any of the accessors is used.
PrefStore& prefs() {
    return Engine::current().prefs();
}

// Takes a long long so that the level after the largest int still gets a key of its own.
std::string levelKey(long long levelNum) {
    return prefKey(Constants::levelPref, levelNum);
}

} // namespace

int Constants::Cash() {
    return prefs().getInt("Cash", defaultCcash);
}

void Constants::Cash(int value) {
    prefs().setInt("Cash", std::max(value, 0));
}

int Constants::Coins() {
    return prefs().getInt("Coins", defaultCoins);
}

void Constants::Coins(int value) {
    prefs().setInt("Coins", std::max(value, 0));
}

bool Constants::IsSound() {
    // Any non-zero stored value counts as on.
    return prefs().getInt("Sound", isSound) != 0;
}

void Constants::IsSound(bool value) {
    prefs().setInt("Sound", value ? 1 : 0);
}

bool Constants::isLevelLocked(int levelNum) {
    // Level 0 is answered without reading the store; other levels are locked until a non-zero
    // value is stored.
    return levelNum != 0 && prefs().getInt(levelKey(levelNum), 0) == 0;
}

// The next level's index is computed wide, so the last int level does not wrap to the first.
bool Constants::UnlockNextLevel(int levelNum) {
    std::string key = levelKey(static_cast<long long>(levelNum) + 1);
    if (prefs().getInt(key, 0) != 0) return false;
    prefs().setInt(key, 1);
    return true;
}

int Constants::GetLevelStars(int levelNumber) const {
    return prefs().getInt(prefKey(levelStarPrefs, levelNumber), 0);
}

int Constants::setLevelStars(int levelNumber, int stars) const {
    return prefs().getInt(prefKey(levelStarPrefs, levelNumber), std::min(stars, totalStars));
}

bool Constants::isXpReached(int xplevel) {
    return playerLevel() >= xplevel;
}

// The first threshold above the experience ends the search, and the level is the entry before it.
// Experience 10 is not below 0 or 10 but is below 110 at index 2, so the level is 1. From 5000000
// on no threshold is above it, and the result is 11.
int Constants::playerLevel() {
    int experience = playerXP();
    for (std::size_t k = 0; k < playerLevelExperience.size(); ++k) {
        if (experience < playerLevelExperience[k]) return static_cast<int>(k) - 1;
    }
    return static_cast<int>(playerLevelExperience.size()) - 1;
}

int Constants::playerXP() {
    return prefs().getInt("playerXP", 10);
}

// Saturates instead of overflowing: experience never wraps round to negative.
void Constants::playerXP(int value) {
    long long total = static_cast<long long>(prefs().getInt("playerXP", 0)) + value;
    prefs().setInt("playerXP", static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
}

} // namespace qf
