#pragma once
// Constants: the rewarded videos' cash balance and a set of economy and progression values in the
// preference store (coins, sound switch, level locks, per-level stars, experience and player
// level), plus the game's fixed numbers. No write flushes: the store commits on its own schedule.
// All operations are class-wide except GetLevelStars and setLevelStars.
//
//     Constants::Cash(Constants::Cash() + 50);   // "Cash", never below 0
//     Constants::playerLevel();                  // from "playerXP" and playerLevelExperience

#include "platform/core/EnumTraits.h"

#include <array>
#include <string_view>

namespace qf {

class Constants {
public:
    enum class Scene { Splash = 0, MainMenu = 1, Gameplay = 2 };

    static constexpr int defaultCcash = 100;                   ///< default of "Cash"
    static constexpr int defaultCoins = 100;                   ///< default of "Coins" read through Coins()
    static constexpr int isSound = 1;                          ///< default of "Sound" read through IsSound()
    static constexpr std::string_view levelPref = "Level";     ///< prefix of the level-lock keys
    static constexpr std::string_view levelStarPrefs = "star"; ///< prefix of the star keys
    static constexpr int totalStars = 3;
    /// Entry k: the least experience of player level k.
    static constexpr std::array<int, 12> playerLevelExperience = {0,    10,   110,   310,   500,   1000,
                                                                  2000, 5000, 10000, 15000, 20000, 5000000};

    static int Cash();
    /// Stores max(value, 0).
    static void Cash(int value);
    static int Coins();
    /// Stores max(value, 0).
    static void Coins(int value);
    static bool IsSound();
    static void IsSound(bool value);

    /// Level 0 is never locked; level N is while "Level"+N is 0.
    static bool isLevelLocked(int levelNum);
    /// Unlocks level levelNum + 1; false, writing nothing, when it already was.
    static bool UnlockNextLevel(int levelNum);

    int GetLevelStars(int levelNumber) const;
    /// Reads "star"+levelNumber with min(stars, totalStars) as the default; writes nothing.
    int setLevelStars(int levelNumber, int stars) const;

    static bool isXpReached(int xplevel);
    /// Entries of playerLevelExperience not above the experience, minus one (-1 below 0).
    static int playerLevel();
    static int playerXP();
    /// Adds `value` to the stored experience (0 when absent).
    static void playerXP(int value);
};

template <>
struct EnumTraits<Constants::Scene> {
    static constexpr std::array<EnumEntry<Constants::Scene>, 3> entries{
        {{"Splash", Constants::Scene::Splash},
         {"MainMenu", Constants::Scene::MainMenu},
         {"Gameplay", Constants::Scene::Gameplay}}};
};

} // namespace qf
