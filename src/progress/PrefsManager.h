#pragma once
// PrefsManager: the level-selection and weapon-shop state in the preference store. Every
// operation is class-wide and acts on the current engine's store; every setter writes its key and
// then flushes the store, so these values are on disk the moment they change.
//
//     PrefsManager::setGunStatus(2, PrefsManager::unLocked);   // "SetGun2Status" = "Unlocked"
//     PrefsManager::getLevelCompleteStatus(0);                   // "Null" until completed

#include <string>
#include <string_view>

namespace qf {

class PrefsManager {
public:
    // Values stored under the status keys.
    static constexpr std::string_view locked = "Locked"; ///< defined, never stored
    static constexpr std::string_view unLocked = "Unlocked";
    static constexpr std::string_view completed = "Completed";
    static constexpr std::string_view yes = "Yes"; ///< defined, never stored
    static constexpr std::string_view no = "No";   ///< "FirstTimePlayer" once the first run is set up

    static void setLevelsStars(int level, int stars);
    static int getLevelsStars(int level);
    /// `second`: whole seconds.
    static void setLevelBestTime(int level, int second);
    static int getLevelBestTime(int level);
    static void setFirstTimePlay(std::string_view status);
    static std::string getFirstTimePlay();
    /// Adds `amount` to the stored balance; a negative amount spends, with no lower bound.
    static void setTotalCash(int amount);
    static int getTotalCash();
    static void setCurrentLevel(int index);
    static int getCurrentLevel();
    static void setLevelCompleteStatus(int index, std::string_view status);
    static std::string getLevelCompleteStatus(int index);
    static void setCurrentLevelStatus(int index, std::string_view status);
    static std::string getCurrentLevelStatus(int index);
    static void setSelectedGun(int index);
    static int getSelectedGun();
    static void setGunStatus(int gunID, std::string_view status);
    static std::string getGunStatus(int gunID);
};

} // namespace qf
