/*
 * Keeps level results, balance, current level and gun choices in the current engine's preference
 * store. Setters go through writeInt or writeString, which flush after each write, while getters
 * read directly and fall back to a default when the key is absent. Per-level and per-gun values
 * use keys built from a prefix, the number and a suffix, so a getter and its setter must build the
 * same key.
 */
#include "progress/PrefsManager.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefKey.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <climits>

namespace qf {

namespace {

PrefStore& prefStore() {
    return Engine::current().prefs();
}

// The flush follows the set so that it covers the new value. A caller making many writes pays for
// a flush each time.
void writeInt(const std::string& key, int value) {
    prefStore().setInt(key, value);
    prefStore().flush();
}

void writeString(const std::string& key, std::string_view value) {
    prefStore().setString(key, value);
    prefStore().flush();
}

} // namespace

// The count is stored as given, with no upper or lower limit applied.
void PrefsManager::setLevelsStars(int level, int stars) {
    writeInt(prefKey("Level", level, "Stars"), stars);
}

int PrefsManager::getLevelsStars(int level) {
    return prefStore().getInt(prefKey("Level", level, "Stars"), 0);
}

void PrefsManager::setLevelBestTime(int level, int second) {
    writeInt(prefKey("Level", level, "BestTime"), second);
}

// An absent time reads as 0, the same as a stored 0.
int PrefsManager::getLevelBestTime(int level) {
    return prefStore().getInt(prefKey("Level", level, "BestTime"), 0);
}

void PrefsManager::setFirstTimePlay(std::string_view status) {
    writeString("FirstTimePlayer", status);
}

std::string PrefsManager::getFirstTimePlay() {
    return prefStore().getString("FirstTimePlayer", "");
}

// Saturates instead of overflowing: a balance never wraps round to the other sign.
void PrefsManager::setTotalCash(int amount) {
    // The amount is added to the stored balance, not put in its place: 100 stored and 50 passed
    // gives 150. A negative amount takes away and may leave the balance below zero.
    long long total = static_cast<long long>(getTotalCash()) + amount;
    writeInt("PlayerTotalCash", static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
}

int PrefsManager::getTotalCash() {
    return prefStore().getInt("PlayerTotalCash", 0);
}

void PrefsManager::setCurrentLevel(int index) {
    writeInt("CurrentLevel", index);
}

int PrefsManager::getCurrentLevel() {
    return prefStore().getInt("CurrentLevel", 0);
}

void PrefsManager::setLevelCompleteStatus(int index, std::string_view status) {
    writeString(prefKey("Level", index, "CompleteStatus"), status);
}

// A level with no stored status reads as the text "Null", while the other string getters here
// return an empty string.
std::string PrefsManager::getLevelCompleteStatus(int index) {
    return prefStore().getString(prefKey("Level", index, "CompleteStatus"), "Null");
}

// The "CurrentLevel" prefix and "Status" suffix keep this apart from the completion status and
// from the plain "CurrentLevel" index.
void PrefsManager::setCurrentLevelStatus(int index, std::string_view status) {
    writeString(prefKey("CurrentLevel", index, "Status"), status);
}

std::string PrefsManager::getCurrentLevelStatus(int index) {
    return prefStore().getString(prefKey("CurrentLevel", index, "Status"), "");
}

void PrefsManager::setSelectedGun(int index) {
    writeInt("SelectedGun", index);
}

// With nothing stored, gun 1 is the selected one, not 0.
int PrefsManager::getSelectedGun() {
    return prefStore().getInt("SelectedGun", 1);
}

void PrefsManager::setGunStatus(int gunID, std::string_view status) {
    writeString(prefKey("SetGun", gunID, "Status"), status);
}

std::string PrefsManager::getGunStatus(int gunID) {
    return prefStore().getString(prefKey("SetGun", gunID, "Status"), "");
}

} // namespace qf
